#pragma once
// Markers by which navigation theming recognises the screens that want a
// plain bar.

namespace plexora {

// The record detail screen's navigation controller: a plain bar on the
// background colour, never solid and never translucent; a stack that
// presents one closes it before it pops.
class PlainBarDetailNavigation {
public:
    virtual ~PlainBarDetailNavigation();
};

// A screen whose presence anywhere in a stack makes the bar plain and
// shadowless (the tablet quick view).
class PlainBarScreen {
public:
    virtual ~PlainBarScreen();
};

}  // namespace plexora
