#include "PackageRow.h"

std::wstring PackageRowName(const _FontInfo& record) {
    const bool singleFont = record.GroupName == L"낱개폰트" || record.GroupName.starts_with(L"3년 라이선스");
    return singleFont ? record.FONTNAME : record.PACKAGENAME;
}
