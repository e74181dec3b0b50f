// Classes found by name: a module registers a factory under its class name at start-up, and the
// page host creates instances from the name alone. Unknown names raise "Class %s not found".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Errors.h"

template <typename Base>
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    void Register(const std::string& className, Factory factory) { factories_[className] = std::move(factory); }

    std::unique_ptr<Base> Create(const std::string& className) const {
        const auto found = factories_.find(className);
        if (found == factories_.end()) Raise(ErrorKind::ClassNotFound, className);
        return found->second();
    }

private:
    std::map<std::string, Factory> factories_;
};
