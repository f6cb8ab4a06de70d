#pragma once
// COM for the lifetime of a scope on a thread of the program's own; a failed start (COM already
// set up differently on the thread) is not undone at the end.

#include <objbase.h>

namespace winkit {

class ComApartment {
public:
    ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

}  // namespace winkit
