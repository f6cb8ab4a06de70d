#pragma once
// A service that takes every connection and never answers: the system accepts for the listening
// socket, and nothing ever reads or writes.

#include <cstdint>
#include <string>

class SilentService {
public:
    SilentService();
    ~SilentService();
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;

    bool Listening() const { return port_ != 0; }
    // "http://127.0.0.1:PORT/"
    std::wstring Url() const;
    // Someone has connected (and waits for an answer that never comes).
    bool Approached() const;

private:
    std::uintptr_t socket_;
    unsigned port_ = 0;
    bool started_ = false;
};
