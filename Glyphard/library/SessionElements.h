#pragma once
// The sign-in values saved with the account's catalogue, read back for an offline sign-in.

#include <string>

namespace common {
class XmlNode;
}

namespace glyphard::library {

struct CatalogueSessionValues {
    std::wstring protectedPassword;  // already in its protected form; never logged
    std::wstring index;
    std::wstring sessionId;  // protected as well
    std::wstring localYN;
    std::wstring mType;
    std::wstring popupYN;
    std::wstring fontsfolderYN;
};

// Appends Password, INDEX, SESSIONID, LocalYN, MType, PopupYN and FontsfolderYN, in this order.
void AppendSessionElements(common::XmlNode& catalogueRoot, const CatalogueSessionValues& values);

}  // namespace glyphard::library
