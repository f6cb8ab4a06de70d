// Stored-document codec throughput. Each anchor copies as many bytes as the codec writes, so the
// ratio is the cost of the code over plain copying.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/codec/SymbolCodec.h"

using common::Decode;
using common::Encode;
using common::EncodedSize;

namespace {

constexpr std::size_t kDocumentSize = 4 * 1024 * 1024;

// Filled on the first call and shared afterwards. The fixed seed repeats the same bytes in every
// run, and the benchmarks fetch the reference before their loops, so filling is not timed.
const std::vector<std::uint8_t>& Document() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> document(kDocumentSize);
        std::mt19937 random(949);
        for (auto& byte : document) byte = static_cast<std::uint8_t>(random());
        return document;
    }();
    return bytes;
}

// The encoded form of Document(), made once, so the decode benchmarks do not time the encoder.
const std::string& Symbols() {
    static const std::string symbols = [] {
        std::string encoded;
        Encode(Document().data(), Document().size(), encoded);
        return encoded;
    }();
    return symbols;
}

void CodecEncodeOurs(benchmark::State& state) {
    const auto& document = Document();
    // Declared outside the loop, so the same string object is handed to Encode in every iteration.
    std::string symbols;
    for (auto _ : state) {
        Encode(document.data(), document.size(), symbols);
        benchmark::DoNotOptimize(symbols.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}

void CodecEncodeAnchor(benchmark::State& state) {
    const auto& document = Document();
    // Only the length matters to memcpy, so a constant fill serves as the source.
    const std::string source(EncodedSize(document.size()) - 1, 'A');
    std::string copy(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), source.data(), source.size());
        // Exposes the buffer, and ClobberMemory then makes the compiler assume that it is read.
        // Without the pair, the copy could be optimised away.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    // Counts document bytes, as the encoder's benchmark does, not the longer or shorter run of
    // symbols copied, so both rates use one unit.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}

void CodecDecodeOurs(benchmark::State& state) {
    const auto& symbols = Symbols();
    std::vector<std::uint8_t> output(symbols.size());
    for (auto _ : state) {
        // Passing the result to DoNotOptimize keeps the call alive; the output size is given as
        // the limit for writing.
        benchmark::DoNotOptimize(Decode(symbols, output.data(), output.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * symbols.size()));
}

void CodecDecodeAnchor(benchmark::State& state) {
    const auto& symbols = Symbols();
    const std::vector<std::uint8_t> source(Document());
    std::vector<std::uint8_t> output(source.size());
    for (auto _ : state) {
        std::memcpy(output.data(), source.data(), source.size());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    // Counts symbols although document bytes are copied, to match the unit of CodecDecodeOurs.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * symbols.size()));
}

}  // namespace

// RatioReporter splits each name at its last slash and pairs "ours" with "anchor" under the same
// prefix, so a prefix must be spelled alike on both sides.
BENCHMARK(CodecEncodeOurs)->Name("codec_encode/ours");
BENCHMARK(CodecEncodeAnchor)->Name("codec_encode/anchor");
BENCHMARK(CodecDecodeOurs)->Name("codec_decode/ours");
BENCHMARK(CodecDecodeAnchor)->Name("codec_decode/anchor");
