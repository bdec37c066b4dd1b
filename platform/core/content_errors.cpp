/*
 * Counts content faults per engine and hands each text to the installed reporter, or to the error
 * log without one.
 */
#include "platform/core/content_errors.h"

#include <utility>

#include "platform/core/debug.h"

namespace engine {

void ContentErrors::Report(const std::string& text) {
    State& s = state_;
    ++s.count;
    if (s.reporter) s.reporter(text);
    else Debug::LogError(text);
}

std::size_t ContentErrors::Count() { return state_->count; }

void ContentErrors::SetReporter(Reporter reporter) { state_->reporter = std::move(reporter); }

}  // namespace engine
