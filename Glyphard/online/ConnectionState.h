#pragma once
// The machine's connection state as callers compare it: exactly kConnectionOnline means online
// with the service reachable; kConnectionNone means no connection at all.

#include <atomic>

namespace glyphard::online {

inline constexpr unsigned kConnectionNone = 0x01;
inline constexpr unsigned kConnectionOnline = 0x10;
inline constexpr unsigned kServerUnreachableBit = 0x100;

// Set when a sign-in or keep-alive request fails to reach the service, cleared when one succeeds.
extern std::atomic<bool> ServerUnreachable;

// 0x10 when the system reports an Internet connection, otherwise 0x01; plus 0x100 while the
// service is marked unreachable.
unsigned GetConnectionState();
// The two halves of it: the system's report, and a report with the service's mark as it stands.
unsigned SystemConnectionState();
unsigned WithServerMark(unsigned systemState);
inline bool IsOnline() { return GetConnectionState() == kConnectionOnline; }

}  // namespace glyphard::online
