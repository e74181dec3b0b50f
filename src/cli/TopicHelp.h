// Each topic's method list as -m reads it, and `tervalan-cli TOPIC --help`: the topic's own options and
// its methods with the parameters each one takes, written from the same tables the commands read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runs/MethodParameters.h"

struct CliMethodList {
    const std::vector<std::string>& items;  // the page's list, in order
    std::vector<std::string> aliases;       // the English names, in list order
    std::vector<std::string> legacy;        // the list's texts as earlier versions spelt them, "" where unchanged
    ParameterTable parameters;              // which method takes which of --eps, --step, --max-iter
};

// The method list of a topic, or nullptr for a topic of a single method (or no such topic).
const CliMethodList* TopicMethods(const std::string& topic);

// The help of one topic, or nothing where `topic` names none.
std::optional<std::string> TopicHelp(const std::string& topic);
