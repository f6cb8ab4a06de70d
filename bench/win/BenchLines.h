#pragma once
// The result lines of a benchmark program (RATIO, LATENCY, MEMORY): each is printed the moment it
// is measured, so that a program stopped later (its time ran out, a later measurement failed)
// has already said what it measured; the summary repeats them all at the end.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

class BenchLines {
public:
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char line[256];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(line, sizeof line, format, arguments);
        va_end(arguments);
        lines_.emplace_back(line);
        std::printf("%s\n", line);
        std::fflush(stdout);
    }
    void PrintSummary() const {
        std::printf("\n");
        for (const std::string& line : lines_) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    std::vector<std::string> lines_;
};
