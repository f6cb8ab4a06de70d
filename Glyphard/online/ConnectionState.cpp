#include "Glyphard/online/ConnectionState.h"

#include <windows.h>
#include <wininet.h>

namespace glyphard::online {

std::atomic<bool> ServerUnreachable{false};

unsigned SystemConnectionState() {
    DWORD flags = 0;
    return InternetGetConnectedState(&flags, 0) ? kConnectionOnline : kConnectionNone;
}

unsigned WithServerMark(unsigned systemState) {
    return ServerUnreachable.load() ? systemState | kServerUnreachableBit : systemState;
}

unsigned GetConnectionState() { return WithServerMark(SystemConnectionState()); }

}  // namespace glyphard::online
