#pragma once
// Properties most objects never set: how to read one, give it a value other
// than its default, and give it the default again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

template <typename Object>
struct RareProperty {
    const char* what;
    std::function<std::string(const Object&)> read;
    std::function<void(Object&)> set;
    std::function<void(Object&)> reset;
    std::string defaultValue;
    std::string setValue;
};

// Each property reads its default on a fresh object, holds what it is given
// and reads the default again once given it: alone, and on an object that
// holds every other property set, which keep their values throughout.
template <typename Object, typename Make>
void expectRarePropertiesHold(const std::vector<RareProperty<Object>>& properties, Make make) {
    for (const auto& p : properties) {
        SCOPED_TRACE(p.what);
        auto alone = make();
        EXPECT_EQ(p.read(*alone), p.defaultValue);
        p.reset(*alone);
        EXPECT_EQ(p.read(*alone), p.defaultValue) << "the default given to a fresh one";
        p.set(*alone);
        EXPECT_EQ(p.read(*alone), p.setValue);
        p.reset(*alone);
        EXPECT_EQ(p.read(*alone), p.defaultValue);

        auto busy = make();
        for (const auto& other : properties) {
            if (other.what != p.what) other.set(*busy);
        }
        EXPECT_EQ(p.read(*busy), p.defaultValue) << "untouched while the others are set";
        p.set(*busy);
        EXPECT_EQ(p.read(*busy), p.setValue);
        p.reset(*busy);
        EXPECT_EQ(p.read(*busy), p.defaultValue);
        for (const auto& other : properties) {
            if (other.what != p.what) {
                EXPECT_EQ(other.read(*busy), other.setValue) << other.what;
            }
        }
        for (const auto& other : properties) other.reset(*busy);
    }
}
