// Time to decide how a 5 MB file is to be read: old Russian code pages, valid UTF-8, neither.
#include <benchmark/benchmark.h>

#include <string>

#include "support/Encoded.h"
#include "system/CodePageGuess.h"

namespace {

using vemra::guessEncoding;
using vemra::TextEncoding;

// Each benchmark repeats one small Russian program up to this size, in one encoding, and times the
// decision on the bytes while checking that it is the expected one. The program is converted
// before it is repeated, so only a few hundred characters pass through the converter. The finished
// bytes are static, because the library may call a benchmark function several times while it
// settles the iteration count.
constexpr size_t kFileSize = 5 * 1024 * 1024;

const std::string kProgramPart =
    "{ Задача 12: поиск наибольшего элемента }\n"
    "program MaxElem;\n"
    "var a: array[1..100] of integer; i, m: integer;\n"
    "begin\n"
    "  writeln('Введите сто чисел:'); // ввод с клавиатуры\n"
    "  for i := 1 to 100 do read(a[i]);\n"
    "  m := a[1];\n"
    "  for i := 2 to 100 do if a[i] > m then m := a[i]; // ищем наибольшее\n"
    "  writeln('Наибольший элемент: ', m);\n"
    "end.\n";

std::string fiveMegabytes(const std::string& part) {
    std::string out;
    // Whole parts are appended, so no character is cut at the end. The result exceeds kFileSize by
    // less than one part, which this reservation covers.
    out.reserve(kFileSize + part.size());
    while (out.size() < kFileSize) out += part;
    return out;
}

void decide(benchmark::State& state, const std::string& bytes, TextEncoding expected) {
    for (auto _ : state) {
        const TextEncoding e = guessEncoding(bytes);
        // A wrong answer is reported as an error, so a quick but mistaken decision does not pass
        // as a good time.
        if (e != expected) state.SkipWithError("wrong decision");
        benchmark::DoNotOptimize(e);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_Decide5MbCp1251(benchmark::State& state) {
    static const std::string bytes = fiveMegabytes(vemra::test::encoded(kProgramPart, "CP1251"));
    decide(state, bytes, TextEncoding::Cp1251);
}
BENCHMARK(BM_Decide5MbCp1251)->Unit(benchmark::kMillisecond);

void BM_Decide5MbCp866(benchmark::State& state) {
    static const std::string bytes = fiveMegabytes(vemra::test::encoded(kProgramPart, "CP866"));
    decide(state, bytes, TextEncoding::Cp866);
}
BENCHMARK(BM_Decide5MbCp866)->Unit(benchmark::kMillisecond);

// Valid UTF-8 is checked to its last byte: the one decision that reads the whole file.
void BM_Decide5MbUtf8(benchmark::State& state) {
    // The literal is used as it stands, without conversion.
    static const std::string bytes = fiveMegabytes(kProgramPart);
    decide(state, bytes, TextEncoding::Utf8);
}
BENCHMARK(BM_Decide5MbUtf8)->Unit(benchmark::kMillisecond);

}  // namespace
