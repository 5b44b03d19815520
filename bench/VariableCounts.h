// The variable counts a hunt goes through: a comma-separated list ("5,6,7"), or the default.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<int> VariableCounts(const char* list, std::vector<int> fallback)
{
    if (!list)
        return fallback;
    std::vector<int> counts;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ','))
        counts.push_back(std::atoi(item.c_str()));
    return counts;
}
