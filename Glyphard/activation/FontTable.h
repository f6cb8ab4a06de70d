#pragma once
// The system font table, reached through this narrow seam so that tests can record the calls
// (Wine does not implement removal). SystemFontTable makes the real calls.

#include <string>

namespace glyphard::activation {

class IFontTable {
public:
    virtual ~IFontTable() = default;
    // AddFontResourceW: the number of faces added, 0 on failure.
    virtual int Add(const std::wstring& path) = 0;
    // RemoveFontResourceW.
    virtual bool Remove(const std::wstring& path) = 0;
    // Tells every top-level window that the fonts changed (posted, so no window can block us).
    virtual void BroadcastChange() = 0;
};

class SystemFontTable : public IFontTable {
public:
    // Every call goes to the log as well (the verbose log of the "Y" argument): what the table
    // holds can then be told from the log where the system itself cannot tell it (Wine).
    void SetLogCalls(bool on) { m_logCalls = on; }

    int Add(const std::wstring& path) override;
    bool Remove(const std::wstring& path) override;
    void BroadcastChange() override;

private:
    bool m_logCalls = false;
};

}  // namespace glyphard::activation
