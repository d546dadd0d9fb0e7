// Checks number_text against the reference over float bit patterns, and that each text reads
// back (parse_number, store_single) as its 7-digit value. Options: --stride N checks every
// N-th pattern (and then the special patterns as well), --threads N sets the workers.
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "exhaustive/reference_text.h"
#include "exhaustive/boundary_patterns.h"
#include "numtext/number_text.h"
#include "numtext/parse_number.h"
#include "numtext/store_single.h"
#include "runtime/error.h"

namespace {

constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
constexpr int kShownMismatches = 10;

struct Options {
  std::uint64_t stride = 1;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
};

// The count of patterns checked and of mismatches, shared by the workers.
struct Tally {
  std::atomic<std::uint64_t> checked{0};
  std::atomic<std::uint64_t> mismatches{0};
  std::mutex print;
};

// Reads the options; false (after a message) for anything it does not know.
bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (i + 1 >= argc || (name != "--stride" && name != "--threads")) {
      std::fprintf(stderr, "usage: %s [--stride N] [--threads N]\n", argv[0]);
      return false;
    }
    const std::string_view value = argv[++i];
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || n == 0) {
      std::fprintf(stderr, "%s needs a positive number\n", argv[i - 1]);
      return false;
    }
    if (name == "--stride") options.stride = n;
    if (name == "--threads") options.threads = static_cast<unsigned>(n);
  }
  return true;
}

// Records one mismatch, printing the first few.
void report(Tally& tally, std::uint32_t bits, const char* what, const std::string& got,
            const std::string& want) {
  if (tally.mismatches.fetch_add(1) >= kShownMismatches) return;
  const std::lock_guard lock(tally.print);
  std::printf("mismatch %s for %08X (%.9g): got \"%s\", want \"%s\"\n", what, bits,
              static_cast<double>(std::bit_cast<float>(bits)), got.c_str(), want.c_str());
}

// Checks the text and the read-back of one finite pattern.
void check(std::uint32_t bits, Tally& tally) {
  const float v = std::bit_cast<float>(bits);
  const numtext::NumberText text = numtext::number_text(v);
  const exhaustive::ReferenceDigits digits = exhaustive::reference_digits(v);
  const std::string want = exhaustive::reference_text(v, digits);
  if (text.view() != want) report(tally, bits, "text", std::string(text.view()), want);

  const float expected = exhaustive::reference_read_back(v, digits);
  try {
    const float back = numtext::store_single(numtext::parse_number(text.view()));
    if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(expected)) {
      char got[32], wanted[32];
      std::snprintf(got, sizeof got, "%a", static_cast<double>(back));
      std::snprintf(wanted, sizeof wanted, "%a", static_cast<double>(expected));
      report(tally, bits, "read-back", got, wanted);
    }
  } catch (const runtime::RuntimeError& e) {
    report(tally, bits, "read-back", "error " + std::to_string(e.code()), want);
  }
}

// True for the bit patterns of infinities and NaNs.
bool is_special(std::uint32_t bits) { return (bits & 0x7F800000) == 0x7F800000; }

// Worker `index` of `count`: every stride-th pattern in its share, then its share of `extra`.
void work(unsigned index, unsigned count, const Options& options,
          const std::vector<std::uint32_t>& extra, Tally& tally) {
  std::uint64_t checked = 0;
  const std::uint64_t step = options.stride * count;
  for (std::uint64_t p = options.stride * index; p < kPatterns; p += step) {
    const auto bits = static_cast<std::uint32_t>(p);
    if (is_special(bits)) continue;
    check(bits, tally);
    ++checked;
  }
  for (std::size_t i = index; i < extra.size(); i += count) {
    check(extra[i], tally);
    ++checked;
  }
  tally.checked += checked;
}

}  // namespace

// Runs the workers over the chosen patterns and reports the count of mismatches.
int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) return 2;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::uint32_t> extra =
      options.stride > 1 ? exhaustive::boundary_patterns() : std::vector<std::uint32_t>{};

  Tally tally;
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < options.threads; ++i) {
    workers.emplace_back(work, i, options.threads, std::cref(options), std::cref(extra),
                         std::ref(tally));
  }
  for (std::thread& w : workers) w.join();

  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("checked %llu patterns (%zu special) on %u threads in %.1f s: %llu mismatches\n",
              static_cast<unsigned long long>(tally.checked.load()), extra.size(),
              options.threads, elapsed.count(),
              static_cast<unsigned long long>(tally.mismatches.load()));
  return tally.mismatches.load() == 0 ? 0 : 1;
}
