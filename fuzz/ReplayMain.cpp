// Runs a fuzz target over files or folders of inputs, for the regression tests:
// every input that once crashed stays in fuzz/regressions and is replayed here.
// The first folder is the seed corpus, which must hold inputs: a corpus that
// was renamed or emptied fails the test instead of passing with nothing run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS [MORE...]\n", argv[0]);
        return 2;
    }
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(argv[i]))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (std::filesystem::exists(argv[i])) {
            files.emplace_back(argv[i]);
        }
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            const std::string data((std::istreambuf_iterator<char>(in)), {});
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
            ++count;
        }
        if (i == 1 && count == 0) {
            std::fprintf(stderr, "no inputs in %s: the seed corpus must hold at least one\n", argv[1]);
            return 1;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    return 0;
}
