/*
 * Gives each object a shared handle at construction and nulls it at destruction, so surviving Refs
 * read null.
 */
#include "platform/core/object.h"

namespace engine {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(nextInstanceId++) {
    handle_->object = this;
}

Object::~Object() { handle_->object = nullptr; }

}  // namespace engine
