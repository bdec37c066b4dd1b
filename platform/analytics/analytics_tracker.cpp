#include "platform/analytics/analytics_tracker.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"

namespace engine::analytics {

void Tracker::SendEvent(const EventHit& hit) {
    recent_.push_back(hit);
    while (!recent_.empty() && static_cast<int>(recent_.size()) > keepLast) recent_.pop_front();
    if (fileName.empty()) return;

    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    if (hit.category) line["category"] = *hit.category;
    if (hit.action) line["action"] = *hit.action;
    if (hit.label) line["label"] = *hit.label;
    line["value"] = hit.value;

    // The event log only ever grows by whole lines, each written with one call, so an
    // interrupted run can at worst leave a torn last line; nothing earlier is rewritten.
    const std::string path = FileSystem::Combine(Application::persistentDataPath(), fileName);
    const std::string folder(FileSystem::DirectoryName(path));
    bool ok = folder.empty() || static_cast<bool>(FileSystem::CreateDirectory(folder));
    if (ok) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        ok = static_cast<bool>(out);
    }
    if (!ok && !warned_) {
        warned_ = true;
        Debug::LogWarning(path + ": analytics events cannot be written; they are kept in memory only");
    }
}

}  // namespace engine::analytics
