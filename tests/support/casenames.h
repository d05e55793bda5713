#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace velmor::test {

// Names each case of a parameterised test by its place and its printed value (the case type's
// PrintTo), so that a failing case can be read from its name: "3_level_10".
struct ReadableName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        std::string name = std::to_string(info.index);
        bool gap = true;
        for (const char ch : testing::PrintToString(info.param)) {
            if (name.size() >= 60)
                break;
            if (std::isalnum(static_cast<unsigned char>(ch)) && static_cast<unsigned char>(ch) < 128) {
                if (gap)
                    name += '_';
                name += ch;
                gap = false;
            } else {
                gap = true;
            }
        }
        return name;
    }
};

} // namespace velmor::test
