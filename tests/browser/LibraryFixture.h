#pragma once
// A library with what the browser must get right: the same face as TrueType and OpenType in one
// package, one file shared by two packages, inactive fonts, an active font whose file is
// missing, and a catalogue with a bought package and an empty group.

#include <string>

namespace browser_test {

inline const std::wstring kPackageDocument = LR"(<hanva><Date/><PackageList>
<Package><PackageName>Duo</PackageName><PackageCode>D1</PackageCode><FontList>
  <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>Sans.ttf</FILENAME><FONTNAME>GH Sans</FONTNAME><KIND>TTF</KIND><VERSION>1.0</VERSION></FONTFILE>
  <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>Sans.otf</FILENAME><FONTNAME>GH Sans</FONTNAME><KIND>OTF</KIND><VERSION>1.0</VERSION></FONTFILE>
</FontList></Package>
<Package><PackageName>Shared A</PackageName><FontList>
  <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>shared.ttf</FILENAME><FONTNAME>GH Shared</FONTNAME><KIND>TTF</KIND></FONTFILE>
</FontList></Package>
<Package><PackageName>Shared B</PackageName><FontList>
  <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>shared.ttf</FILENAME><FONTNAME>GH Shared</FONTNAME><KIND>TTF</KIND></FONTFILE>
</FontList></Package>
<Package><PackageName>Off</PackageName><FontList>
  <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>offone.ttf</FILENAME><FONTNAME>GH Off One</FONTNAME><KIND>TTF</KIND></FONTFILE>
  <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>offtwo.otf</FILENAME><FONTNAME>GH Off Two</FONTNAME><KIND>OTF</KIND></FONTFILE>
</FontList></Package>
<Package><PackageName>Broken</PackageName><FontList>
  <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>missing.ttf</FILENAME><FONTNAME>GH Missing</FONTNAME><KIND>TTF</KIND></FONTFILE>
</FontList></Package>
</PackageList></hanva>)";

inline const std::wstring kCatalogue = LR"(<root><GROUPLIST>
<GROUP><GroupName>Bought</GroupName>
  <PACKAGE><PACKAGENAME>Piece</PACKAGENAME><PACKAGEFILE>piece.zip</PACKAGEFILE><FONTLIST>
    <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>piece.otf</FILENAME><FONTNAME>GH Piece</FONTNAME><KIND>OTF</KIND></FONTFILE>
    <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>gothic.ttf</FILENAME><FONTNAME>Go Gothic</FONTNAME><KIND>TTF</KIND></FONTFILE>
  </FONTLIST></PACKAGE>
</GROUP>
<GROUP><GroupName>Empty</GroupName></GROUP>
</GROUPLIST></root>)";

// The stored files of every font but "missing.ttf".
template <typename Harness>
void StoreFixtureFonts(Harness& harness) {
    for (const wchar_t* file : {L"Sans.ttf", L"Sans.otf", L"shared.ttf", L"offone.ttf", L"offtwo.otf"}) {
        harness.StoreFont(true, file);
    }
    for (const wchar_t* file : {L"piece.otf", L"gothic.ttf"}) harness.StoreFont(false, file);
}

}  // namespace browser_test
