// library_save_100k under Wine: the library's deferred save (CPackage::SaveLibrary: the ACTIVE
// values written into the package document, its XML text written, converted to code page 949,
// encoded, and the file replaced atomically) of a generated library of 100,000 fonts, against
// pugixml built for Windows writing the same tree to a buffer plus one WriteFile of the result.
// Fastest of interleaved repetitions in CPU time, as the host benchmarks count; the steps of our
// save are timed after the comparison (informative lines, "steps ..."), and the stored file is
// checked against the whole-text save's bytes.
//
// Usage: library_save_bench [--quick] PROGRAM-FOLDER
//   PROGRAM-FOLDER holds the Package.dat that ghlarge wrote. Ends with
//   "RATIO library_save_100k <ours/anchor>"; --quick runs one repetition of each.
#include <windows.h>

#include <pugixml.hpp>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "bench/CatalogueFixture.h"
#include "bench/win/CpuClock.h"
#include "common/codec/StoredDocument.h"
#include "common/codec/SymbolCodec.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/DocumentActiveValues.h"
#include "Glyphard/library/FontRecordReader.h"
#include "common/text/Cp949Pieces.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"
#include "common/xml/XmlPieces.h"
#include "bench/win/QuickFlag.h"

using common::DefaultWriteOptions;
using common::Encode;
using common::JoinPath;
using common::ReadWholeFile;
using common::WidePiecesToCp949;
using common::WideToCp949;
using common::WriteStoredDocument;
using common::XML_Save;
using common::XmlNode;
using common::XmlParseOptions;
using common::XmlWriteOptions;
using common::kStoredDocumentPieceUnits;
using glyphard::library::CPackage;
using glyphard::library::ForEachPackageDocumentFont;
using glyphard::library::WritePackageDocumentActive;
using glyphard::library::_FontInfo;
using glyphard::library::kActiveOn;

namespace {

constexpr int kRepetitions = 5;

class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// The library as the program holds it once the start-up pass has run: the package document
// loaded, and every font's record in the package table. A hundred fonts then switched on, as the
// change a deferred save follows.
bool LoadLibrary(CPackage& library, const std::wstring& folder, std::size_t& fonts) {
    library.SetPackageFile(folder);
    if (!library.InitPackage()) return false;
    ForEachPackageDocumentFont(library.m_packageRoot, [&library](const _FontInfo& record, XmlNode&) {
        library.PutFont(record);
    });
    fonts = library.m_mPackageFont.size();
    int switched = 0;
    for (auto& [key, font] : library.m_mPackageFont) {
        if (switched++ == 100) break;
        font.ACTIVE = kActiveOn;
    }
    return fonts > 0;
}

void PrintStep(const char* label, const Sample& sample) {
    std::printf("library_save_100k steps: %-44s %8.1f ms CPU (%8.1f ms wall)\n", label, sample.cpuMs, sample.wallMs);
}

// The whole-text save the streamed one replaced: text, code page 949, symbols, the NUL behind.
std::string WholeTextFile(const XmlNode& root) {
    const std::string bytes = WideToCp949(root.GetXml(DefaultWriteOptions));
    std::string symbols;
    if (!Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), symbols)) return {};
    return std::string(symbols.c_str(), symbols.size() + 1);
}

// The file the save stored must be the very bytes of the whole-text save, on this platform's
// conversion too.
bool SavedAsWholeText(CPackage& library) {
    std::string stored;
    return ReadWholeFile(library.m_packagePath, stored) && stored == WholeTextFile(library.m_packageRoot);
}

// Our save taken apart, fastest of `repetitions`. The document streams through its steps, so
// they are timed cumulatively: the text alone, then converted, then encoded, then stored.
bool ProfileSteps(CPackage& library, const std::wstring& folder, int repetitions) {
    const XmlNode& root = library.m_packageRoot;
    const std::wstring target = JoinPath(folder, L"Package.steps.dat");
    std::size_t units = 0, bytes = 0, symbols = 0;
    const struct {
        const char* label;
        BenchWork work;
    } steps[] = {
        {"ACTIVE values into the document", [&] {
             WritePackageDocumentActive(library.m_packageRoot, library.m_mPackageFont);
             return true;
         }},
        {"XML text, in pieces", [&] {
             units = 0;
             return WriteXmlPieces(root, DefaultWriteOptions, kStoredDocumentPieceUnits, [&](std::wstring_view piece) {
                 units += piece.size();
                 return true;
             });
         }},
        {"... and to code page 949", [&] {
             WidePiecesToCp949 converter;
             std::string converted;
             bytes = 0;
             const bool ok =
                 WriteXmlPieces(root, DefaultWriteOptions, kStoredDocumentPieceUnits, [&](std::wstring_view piece) {
                     converter.Append(piece, converted);
                     bytes += converted.size();
                     converted.clear();
                     return true;
                 });
             converter.Finish(converted);
             bytes += converted.size();
             return ok;
         }},
        {"... and encoded", [&] {
             symbols = 0;
             return WriteStoredDocument(root, [&](std::string_view piece) {
                 symbols += piece.size();
                 return true;
             });
         }},
        {"... and written, flushed, replaced", [&] { return XML_Save(target, root); }},
    };
    for (const auto& step : steps) {
        Sample fastest;
        for (int round = 0; round < repetitions; ++round) {
            Sample sample;
            if (!MeasureBatch(step.work, 1, sample)) return false;
            fastest.KeepFaster(sample);
        }
        PrintStep(step.label, fastest);
    }
    std::printf("library_save_100k steps: %zu UTF-16 units, %zu bytes in code page 949, %zu encoded, in pieces of %zu units\n",
                units, bytes, symbols, kStoredDocumentPieceUnits);
    DeleteFileW(target.c_str());
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool quick = TakeQuickFlag(argc, argv);
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: library_save_bench [--quick] PROGRAM-FOLDER\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::wstring folder = argv[1];
    CPackage library;
    std::size_t fonts = 0;
    if (!LoadLibrary(library, folder, fonts)) {
        std::fwprintf(stderr, L"library_save_bench: no library in %ls\n", folder.c_str());
        return 1;
    }
    // The anchor's tree: the same document, after the change, as pugixml holds it.
    pugi::xml_document document;
    WritePackageDocumentActive(library.m_packageRoot, library.m_mPackageFont);
    const std::string utf8 = Utf16ToUtf8(library.m_packageRoot.GetXml());
    if (!document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "library_save_bench: pugixml did not load the library's document\n");
        return 1;
    }
    const std::wstring anchorPath = JoinPath(folder, L"Package.anchor.xml");

    const BenchWork ours = [&library] { return library.SaveLibrary().Saved(); };
    const BenchWork anchor = [&document, &anchorPath] {
        StringWriter writer;
        document.save(writer, PUGIXML_TEXT("\t"), pugi::format_default, pugi::encoding_utf8);
        return WriteWholeFile(anchorPath, writer.text);
    };
    const int repetitions = quick ? 1 : kRepetitions;
    // A full save lasts long enough for the clock's ticks; the small quick one is batched.
    int oursIterations = 1, anchorIterations = 1;
    if (quick) {
        bool oursSaves = false, anchorSaves = false;
        oursIterations = IterationsFor(ours, 100, oursSaves);
        anchorIterations = IterationsFor(anchor, 100, anchorSaves);
        if (!oursSaves || !anchorSaves) {
            std::fprintf(stderr, "library_save_bench: a save failed\n");
            return 1;
        }
    }
    Comparison save("library_save_100k");
    if (!save.Run(repetitions, ours, oursIterations, anchor, anchorIterations)) {
        std::fprintf(stderr, "library_save_bench: a save failed\n");
        return 1;
    }
    char what[64];
    std::snprintf(what, sizeof what, "(%zu fonts)", fonts);
    save.Print(what);
    DeleteFileW(anchorPath.c_str());
    if (!SavedAsWholeText(library)) {
        std::fprintf(stderr, "library_save_bench: the saved document differs from its whole-text save\n");
        return 1;
    }
    return ProfileSteps(library, folder, repetitions) ? 0 : 1;
}
