#pragma once
// What the package document's stored form keeps exactly, said independently of the package
// routines: the text of code page 949, and no value of white space alone (the writer drops it).

#include <string>

#include "GlyphardDll/packages/PackageRecord.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlTextScan.h"

inline bool StoredFormKeeps(const std::wstring& value) {
    return common::Cp949ToWide(common::WideToCp949(value)) == value &&
           (value.empty() || !common::xml_scan::IsBlank(value));
}

inline bool StoredFormKeeps(const PackageRecord& r, const std::wstring& userId) {
    for (const std::wstring* value : {&userId, &r.name, &r.code, &r.company, &r.imageFile, &r.installDate,
                                      &r.installUrl, &r.uninstallUrl, &r.sampleText}) {
        if (!StoredFormKeeps(*value)) return false;
    }
    for (const PackageFont& f : r.fonts) {
        for (const std::wstring* value :
             {&f.active, &f.fileName, &f.fontName, &f.version, &f.fileSize, &f.buyDate, &f.kind, &f.filePath}) {
            if (!StoredFormKeeps(*value)) return false;
        }
    }
    return true;
}
