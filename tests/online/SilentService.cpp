/*
 * Listens on a loopback port chosen by the system and never calls accept, so a client connects but
 * gets no reply. The constructor sets port_ last, so 0 marks any failed step for Listening and
 * Approached.
 */
#include "SilentService.h"

#include <winsock2.h>

SilentService::SilentService() : socket_(static_cast<std::uintptr_t>(INVALID_SOCKET)) {
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
    started_ = true;
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return;
    socket_ = static_cast<std::uintptr_t>(listener);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, SOMAXCONN) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
}

SilentService::~SilentService() {
    // The two members are checked apart, since construction can stop between them; the socket goes
    // before Winsock.
    if (socket_ != static_cast<std::uintptr_t>(INVALID_SOCKET)) ::closesocket(static_cast<SOCKET>(socket_));
    if (started_) ::WSACleanup();
}

std::wstring SilentService::Url() const { return L"http://127.0.0.1:" + std::to_wstring(port_) + L"/"; }

bool SilentService::Approached() const {
    if (port_ == 0) return false;
    fd_set waiting;
    FD_ZERO(&waiting);
    FD_SET(static_cast<SOCKET>(socket_), &waiting);
    timeval now{};
    // A listening socket reads as ready while a connection waits; the zero timeout makes this a
    // poll.
    return ::select(0, &waiting, nullptr, nullptr, &now) == 1;
}
