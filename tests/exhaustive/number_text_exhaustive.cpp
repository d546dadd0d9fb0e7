// Checks number_text against the reference over float bit patterns, and that each text reads
// back (parse_number, store_single) as its 7-digit value. Every magnitude is checked with both
// signs; the full check also takes the infinities and NaNs, so it sees all 2^32 patterns. Options: --stride N --run R checks runs of R consecutive magnitudes starting at every
// N-th one (and then the special patterns as well); --threads N sets the workers.
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "exhaustive/boundary_patterns.h"
#include "exhaustive/decimal_expansion.h"
#include "exhaustive/reference_text.h"
#include "numtext/number_text.h"
#include "numtext/parse_number.h"
#include "numtext/store_single.h"
#include "runtime/error.h"

namespace {

// The finite magnitudes: every pattern below the infinity's; above them the NaNs.
constexpr std::uint32_t finite_magnitudes = 0x7F800000;
constexpr std::uint32_t magnitudes = 0x80000000;
constexpr std::uint32_t sign_bit = 0x80000000;
// Consecutive magnitudes a worker takes at a time in the full check (a power of two, so a run
// never crosses from one binary exponent to the next).
constexpr std::uint32_t full_run = 1 << 16;
constexpr int shown_mismatches = 10;

struct Options {
  std::uint64_t stride = 1;
  std::uint64_t run = 1;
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
    if (i + 1 >= argc || (name != "--stride" && name != "--run" && name != "--threads")) {
      std::fprintf(stderr, "usage: %s [--stride N [--run R]] [--threads N]\n", argv[0]);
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
    if (name == "--run") options.run = n;
    if (name == "--threads") options.threads = static_cast<unsigned>(n);
  }
  if (options.run > options.stride) {
    std::fprintf(stderr, "--run must not exceed --stride\n");
    return false;
  }
  return true;
}

// Records one mismatch, printing the first few.
void report(Tally& tally, std::uint32_t bits, const char* what, std::string_view got,
            std::string_view want) {
  if (tally.mismatches.fetch_add(1) >= shown_mismatches) return;
  const std::lock_guard lock(tally.print);
  std::printf("mismatch %s for %08X (%.9g): got \"%.*s\", want \"%.*s\"\n", what, bits,
              static_cast<double>(std::bit_cast<float>(bits)), static_cast<int>(got.size()),
              got.data(), static_cast<int>(want.size()), want.data());
}

// The text's read-back beside the reference's, for one sign.
void check_read_back(std::uint32_t bits, std::string_view text, bool negative,
                     const exhaustive::ReferenceDigits& digits, Tally& tally) {
  const float expected = exhaustive::reference_read_back(negative, digits);
  try {
    const float back = numtext::store_single(numtext::parse_number(text));
    if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(expected)) {
      char got[32], wanted[32];
      std::snprintf(got, sizeof got, "%a", static_cast<double>(back));
      std::snprintf(wanted, sizeof wanted, "%a", static_cast<double>(expected));
      report(tally, bits, "read-back", got, wanted);
    }
  } catch (const runtime::RuntimeError& e) {
    report(tally, bits, "read-back", "error " + std::to_string(e.code()), text);
  }
}

// Checks one sign of the current magnitude. The read-back depends on the text alone, so it is
// checked once for each run of equal texts (`previous` is the last text of this sign).
void check_sign(std::uint32_t bits, const exhaustive::ReferenceDigits& digits,
                exhaustive::ReferenceText& previous, Tally& tally) {
  const bool negative = (bits & sign_bit) != 0;
  const numtext::NumberText text = numtext::number_text(std::bit_cast<float>(bits));
  const exhaustive::ReferenceText want = exhaustive::reference_text(negative, digits);
  if (text.view() != want.view()) report(tally, bits, "text", text.view(), want.view());
  if (want.view() == previous.view()) return;
  check_read_back(bits, want.view(), negative, digits, tally);
  previous = want;
}

// Checks the magnitudes [first, first + count) with both signs; returns the patterns checked.
std::uint64_t check_run(std::uint32_t first, std::uint32_t count, Tally& tally) {
  exhaustive::DecimalExpansion expansion;
  expansion.start(first);
  exhaustive::ReferenceText previous_positive{{}, 0};
  exhaustive::ReferenceText previous_negative{{}, 0};
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i != 0) expansion.next();
    const exhaustive::ReferenceDigits digits = expansion.seven_digits();
    check_sign(expansion.bits(), digits, previous_positive, tally);
    check_sign(expansion.bits() | sign_bit, digits, previous_negative, tally);
  }
  return 2 * std::uint64_t{count};
}

// The infinities and NaNs of the magnitudes index, index + step, ... with both signs: the sign
// place, then INF for a zero fraction and NAN for any other. They have no read-back.
std::uint64_t check_non_finite(std::uint32_t index, std::uint32_t step, Tally& tally) {
  std::uint64_t checked = 0;
  for (std::uint64_t magnitude = finite_magnitudes + index; magnitude < magnitudes;
       magnitude += step) {
    for (const std::uint32_t sign : {0u, sign_bit}) {
      const auto bits = static_cast<std::uint32_t>(magnitude) | sign;
      const std::string want = std::string(sign != 0 ? "-" : " ") +
                               (magnitude == finite_magnitudes ? "INF" : "NAN");
      const numtext::NumberText text = numtext::number_text(std::bit_cast<float>(bits));
      if (text.view() != want) report(tally, bits, "text", text.view(), want);
      ++checked;
    }
  }
  return checked;
}

// The runs to check, handed out to the workers one at a time.
class Runs {
 public:
  explicit Runs(const Options& options)
      : stride_(options.stride), length_(options.stride == 1 ? full_run : options.run) {
    if (options.stride == 1) stride_ = full_run;
  }
  // The next run's first magnitude and length; false when none is left.
  bool take(std::uint32_t& first, std::uint32_t& count) {
    const std::uint64_t start = next_.fetch_add(1) * stride_;
    if (start >= finite_magnitudes) return false;
    first = static_cast<std::uint32_t>(start);
    count = static_cast<std::uint32_t>(std::min<std::uint64_t>(length_, finite_magnitudes - start));
    return true;
  }

 private:
  std::uint64_t stride_;
  std::uint64_t length_;
  std::atomic<std::uint64_t> next_{0};
};

// One worker: runs until none is left, then its share of `extra` (each magnitude of it alone)
// and, in the full check, its share of the infinities and NaNs.
void work(unsigned index, unsigned count, bool full, Runs& runs,
          const std::vector<std::uint32_t>& extra, Tally& tally) {
  std::uint64_t checked = 0;
  std::uint32_t first = 0;
  std::uint32_t length = 0;
  while (runs.take(first, length)) checked += check_run(first, length, tally);
  for (std::size_t i = index; i < extra.size(); i += count) {
    checked += check_run(extra[i] & ~sign_bit, 1, tally);
  }
  if (full) checked += check_non_finite(index, count, tally);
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
  Runs runs(options);
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < options.threads; ++i) {
    workers.emplace_back(work, i, options.threads, options.stride == 1, std::ref(runs),
                         std::cref(extra), std::ref(tally));
  }
  for (std::thread& w : workers) w.join();

  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("checked %llu patterns (%zu special magnitudes) on %u threads in %.1f s: %llu "
              "mismatches\n",
              static_cast<unsigned long long>(tally.checked.load()), extra.size(),
              options.threads, elapsed.count(),
              static_cast<unsigned long long>(tally.mismatches.load()));
  return tally.mismatches.load() == 0 ? 0 : 1;
}
