// number_text and parse_number beside std::to_chars (shortest and scientific with 6 decimals),
// snprintf("%.7G"), strtod and std::from_chars on the same inputs: random floats across the whole
// range, and typical scores from 1 to 10^7.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numtext/number_text.h"
#include "numtext/parse_number.h"

namespace {

constexpr std::size_t input_count = 4096;

// Finite floats with uniformly random bit patterns: every binade is equally likely.
std::vector<float> whole_range() {
  std::mt19937 random(1);
  std::vector<float> out;
  while (out.size() < input_count) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(v)) out.push_back(v);
  }
  return out;
}

// Whole-number scores from 1 to 10^7.
std::vector<float> scores() {
  std::mt19937 random(2);
  std::uniform_int_distribution<int> score(1, 10'000'000);
  std::vector<float> out;
  for (std::size_t i = 0; i < input_count; ++i) out.push_back(static_cast<float>(score(random)));
  return out;
}

// The inputs of one kind: 0 for the whole range, 1 for scores.
const std::vector<float>& inputs(std::int64_t kind) {
  static const std::vector<float> range = whole_range();
  static const std::vector<float> typical = scores();
  return kind == 0 ? range : typical;
}

// The number texts of the inputs, as parse_number and strtod read them.
const std::vector<std::string>& texts(std::int64_t kind) {
  static const auto make = [](const std::vector<float>& values) {
    std::vector<std::string> out;
    for (float v : values) out.emplace_back(numtext::number_text(v).view());
    return out;
  };
  static const std::vector<std::string> range = make(inputs(0));
  static const std::vector<std::string> typical = make(inputs(1));
  return kind == 0 ? range : typical;
}

// number_text over the inputs.
void BM_number_text(benchmark::State& state) {
  const std::vector<float>& values = inputs(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numtext::number_text(values[i++ % input_count]));
  }
}

// snprintf("%.7G") over the same inputs.
void BM_snprintf_7G(benchmark::State& state) {
  const std::vector<float>& values = inputs(state.range(0));
  char buffer[32];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(values[i++ % input_count]));
    benchmark::DoNotOptimize(buffer);
  }
}

// std::to_chars, shortest round-trip form, over the same inputs.
void BM_to_chars_shortest(benchmark::State& state) {
  const std::vector<float>& values = inputs(state.range(0));
  char buffer[32];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, values[i++ % input_count]));
    benchmark::DoNotOptimize(buffer);
  }
}

// std::to_chars with 7 significant digits (scientific, 6 after the point) over the same inputs.
void BM_to_chars_scientific_6(benchmark::State& state) {
  const std::vector<float>& values = inputs(state.range(0));
  char buffer[32];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, values[i++ % input_count],
                                           std::chars_format::scientific, 6));
    benchmark::DoNotOptimize(buffer);
  }
}

// parse_number over the texts of the inputs.
void BM_parse_number(benchmark::State& state) {
  const std::vector<std::string>& all = texts(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(numtext::parse_number(all[i++ % input_count]));
}

// strtod over the same texts.
void BM_strtod(benchmark::State& state) {
  const std::vector<std::string>& all = texts(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(all[i++ % input_count].c_str(), nullptr));
  }
}

// std::from_chars (correctly rounded, no blanks or type characters) over the same texts.
void BM_from_chars(benchmark::State& state) {
  const std::vector<std::string>& all = texts(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = all[i++ % input_count];
    double value = 0;
    const std::size_t start = text.find_first_not_of(' ');
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}

// Argument 0: random floats over the whole range; 1: scores 1 to 10^7.
BENCHMARK(BM_number_text)->Arg(0)->Arg(1);
BENCHMARK(BM_to_chars_shortest)->Arg(0)->Arg(1);
BENCHMARK(BM_to_chars_scientific_6)->Arg(0)->Arg(1);
BENCHMARK(BM_snprintf_7G)->Arg(0)->Arg(1);
BENCHMARK(BM_parse_number)->Arg(0)->Arg(1);
BENCHMARK(BM_strtod)->Arg(0)->Arg(1);
BENCHMARK(BM_from_chars)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
