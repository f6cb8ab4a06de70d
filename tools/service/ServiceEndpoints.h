#pragma once
// How an endpoint's path becomes its route: at its own path and behind every switch prefix
// "/test/<switch>/", so that a program whose service address ends in "/test/<switch>" meets the
// switch everywhere. The switch is the route's first capture.

#include <string>

inline std::string Endpoint(const std::string& path) { return "/(?:test/([a-z0-9]+)/)?" + path.substr(1); }
