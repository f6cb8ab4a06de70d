#pragma once
// The host benchmarks' rule for the Windows benchmarks that compare CPU work: ours and the
// anchor run in alternating order, each repetition a batch of iterations, and each side keeps
// its fastest CPU time per iteration (the calling thread's user and kernel time; the fastest run
// is the one least disturbed by the rest of a shared machine). Wall times are kept beside them.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

struct ClockReading {
    double cpuMs;
    double wallMs;
};

inline ClockReading ReadClocks() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto hundredNs = [](FILETIME time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return {(hundredNs(kernel) + hundredNs(user)) / 10000.0,
            static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart)};
}

// Work that reports whether it did what it should.
using BenchWork = std::function<bool()>;

struct Sample {
    double cpuMs = HUGE_VAL;  // per iteration
    double wallMs = HUGE_VAL;
    void KeepFaster(const Sample& other) {
        cpuMs = std::min(cpuMs, other.cpuMs);
        wallMs = std::min(wallMs, other.wallMs);
    }
};

// `iterations` runs of the work; false when one of them failed.
inline bool MeasureBatch(const BenchWork& work, int iterations, Sample& sample) {
    const ClockReading start = ReadClocks();
    for (int i = 0; i < iterations; ++i) {
        if (!work()) return false;
    }
    const ClockReading end = ReadClocks();
    sample.cpuMs = (end.cpuMs - start.cpuMs) / iterations;
    sample.wallMs = (end.wallMs - start.wallMs) / iterations;
    return true;
}

// Iterations that make a batch last about `batchMs`: Wine counts thread times in ticks of the
// system clock (10 ms here), too coarse for one run of a few milliseconds. Runs the work once.
inline int IterationsFor(const BenchWork& work, double batchMs, bool& ok) {
    Sample once;
    ok = MeasureBatch(work, 1, once);
    return std::max(1, static_cast<int>(std::ceil(batchMs / std::max(once.wallMs, 0.001))));
}

struct Comparison {
    explicit Comparison(const char* comparisonName) : name(comparisonName) {}

    const char* name;
    Sample ours;
    Sample anchor;

    // The two sides in alternating order; false when a run failed.
    bool Run(int repetitions, const BenchWork& oursWork, int oursIterations, const BenchWork& anchorWork,
             int anchorIterations) {
        for (int round = 0; round < repetitions; ++round) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool oursTurn = (turn == 0) == (round % 2 == 0);
                Sample sample;
                if (!MeasureBatch(oursTurn ? oursWork : anchorWork, oursTurn ? oursIterations : anchorIterations, sample))
                    return false;
                (oursTurn ? ours : anchor).KeepFaster(sample);
            }
        }
        return true;
    }

    void Print(const char* what) const {
        std::printf("%s/ours    %.2f ms CPU (%.2f ms wall) %s\n", name, ours.cpuMs, ours.wallMs, what);
        std::printf("%s/anchor  %.2f ms CPU (%.2f ms wall)\n", name, anchor.cpuMs, anchor.wallMs);
        std::printf("RATIO %s %.3f\n", name, ours.cpuMs / anchor.cpuMs);
    }
};
