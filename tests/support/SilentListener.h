#pragma once
// A port on 127.0.0.1 that takes connections and answers none: a test points an address at it
// and asks afterwards whether any program connected. A thread of its own closes each connection
// at once, so a program that does connect fails fast instead of waiting for its timeout; or, for
// a test of what waits on a service that never answers, holds it open until the listener goes.
// Include before <windows.h> (Winsock 2); link ws2_32.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class SilentListener {
public:
    enum class Connections { kClosed, kHeld };

    explicit SilentListener(Connections kept = Connections::kClosed) : held_(kept == Connections::kHeld) {
        WSADATA data{};
        started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
        if (!started_) return;
        socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (socket_ == INVALID_SOCKET) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        int length = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, SOMAXCONN) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        closer_ = std::thread([this] {
            while (!stop_.load()) TakeConnections(50);
        });
    }
    ~SilentListener() {
        stop_ = true;
        if (closer_.joinable()) closer_.join();
        for (SOCKET connection : heldConnections_) ::closesocket(connection);
        if (socket_ != INVALID_SOCKET) ::closesocket(socket_);
        if (started_) ::WSACleanup();
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    bool Listening() const { return port_ != 0; }
    std::wstring Url() const { return L"http://127.0.0.1:" + std::to_wstring(port_); }

    // Connections made since the listener opened.
    int Connections() const { return connections_.load(); }

private:
    void TakeConnections(long waitMs) {
        fd_set waiting;
        FD_ZERO(&waiting);
        FD_SET(socket_, &waiting);
        timeval wait{0, waitMs * 1000};
        if (::select(0, &waiting, nullptr, nullptr, &wait) != 1) return;
        SOCKET accepted = ::accept(socket_, nullptr, nullptr);
        if (accepted == INVALID_SOCKET) return;
        if (held_) {
            heldConnections_.push_back(accepted);  // the closer's own
        } else {
            ::closesocket(accepted);
        }
        ++connections_;
    }

    const bool held_;
    std::vector<SOCKET> heldConnections_;
    bool started_ = false;
    SOCKET socket_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stop_{false};
    std::thread closer_;
};
