// The key decoder: the terminal's byte forms of keys, longest match first.
#include "keys/key_decoder.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "keys/escape_bytes.h"
#include "keys/typed_character.h"
#include "runtime/ascii.h"
#include "screen/charset.h"

namespace keys {
namespace {

namespace ascii = runtime::ascii;
// Where the buffer is moved down once that many bytes at its front have been taken.
constexpr std::size_t compact_after = 4096;

// The parameters of a CSI or SS3 key sequence: at most two numbers, either of them left out.
struct KeyParameters {
  int count = 0;
  std::optional<int> value[2];
};

// Reads `text` as numbers separated by ';'; nothing for anything else or more than two numbers.
std::optional<KeyParameters> parse_parameters(std::string_view text) {
  KeyParameters params;
  if (text.empty()) return params;
  std::size_t field_start = 0;
  while (true) {
    if (params.count == 2) return std::nullopt;
    const std::size_t field_end = std::min(text.find(';', field_start), text.size());
    const std::string_view field = text.substr(field_start, field_end - field_start);
    if (field.size() > 4) return std::nullopt;
    if (!field.empty()) {
      int value = 0;
      for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
      }
      params.value[params.count] = value;
    }
    ++params.count;
    if (field_end == text.size()) return params;
    field_start = field_end + 1;
  }
}

// The modifiers of an xterm parameter m that may be left out (meaning none).
std::optional<std::uint8_t> modifier_parameter(const std::optional<int>& parameter) {
  return xterm_modifier_bits(parameter.value_or(1));
}

// The key of a `X` or `1;m X` letter form: `base` as the final byte names it, with m's modifiers.
std::optional<NamedKey> letter_form(std::optional<NamedKey> base, const KeyParameters& params) {
  if (!base) return std::nullopt;
  if (params.count == 0) return base;
  if (params.value[0].value_or(1) != 1 || base->mods != mod::none) return std::nullopt;
  const auto mods = modifier_parameter(params.value[1]);
  if (!mods) return std::nullopt;
  return NamedKey{base->name, *mods};
}

}  // namespace

struct KeyDecoder::Token {
  enum class Kind : std::uint8_t { waits, character, unknown_character, scan, named, dropped };
  Kind kind = Kind::dropped;
  std::uint8_t byte = 0;  // a character's byte, a scan key's code
  std::optional<NamedKey> named;  // a named key's name and modifiers
  std::size_t length = 0;

  static Token waiting() { return {Kind::waits, 0, std::nullopt, 0}; }
  static Token character(std::uint8_t b, std::size_t n) {
    return {Kind::character, b, std::nullopt, n};
  }
  static Token unknown_character(std::size_t n) {
    return {Kind::unknown_character, 0, std::nullopt, n};
  }
  static Token scan(std::uint8_t code, std::size_t n) {
    return {Kind::scan, code, std::nullopt, n};
  }
  static Token key(NamedKey k, std::size_t n) { return {Kind::named, 0, k, n}; }
  static Token dropped(std::size_t n) { return {Kind::dropped, 0, std::nullopt, n}; }

  // This key with Alt held, one ESC longer: Alt with a letter or digit, or Alt added to a named
  // key; every other combination has no code.
  Token with_alt() const {
    const std::size_t n = length + 1;
    switch (kind) {
      case Kind::waits: return *this;
      case Kind::character: {
        const auto code = alt_scan_code_of(byte);
        return code ? scan(*code, n) : dropped(n);
      }
      case Kind::named:
        if ((named->mods & mod::alt) != 0) return dropped(n);
        return key({named->name, static_cast<std::uint8_t>(named->mods | mod::alt)}, n);
      case Kind::unknown_character:
      case Kind::scan:
      case Kind::dropped: break;
    }
    return dropped(n);
  }

  // The key poll gives for this token.
  Key to_key() const {
    switch (kind) {
      case Kind::character: return Key::character(byte);
      case Kind::unknown_character: return Key::unknown_character();
      case Kind::scan: return Key::scan(byte);
      case Kind::named: {
        const auto code = scan_code_of(*named);
        return code ? Key::scan(*code) : Key{};
      }
      case Kind::waits:
      case Kind::dropped: break;
    }
    return {};
  }
};

KeyDecoder::KeyDecoder() {
  backspace_bytes_.set(ascii::backspace);
  backspace_bytes_.set(ascii::del);
}

void KeyDecoder::set_erase(std::uint8_t byte) {
  // A disabled erase character (0), ESC or a byte past ASCII cannot stand for Backspace.
  if (byte != 0 && byte != ascii::escape && byte < 0x80) backspace_bytes_.set(byte);
}

void KeyDecoder::add_terminal_strings(std::span<const TerminalKeyString> strings) {
  for (const auto& string : strings) {
    if (string.key.name == KeyName::backspace) {
      if (string.bytes.size() == 1) set_erase(static_cast<std::uint8_t>(string.bytes[0]));
    } else if (string.bytes.size() >= 2 && string.bytes[0] == ascii::escape) {
      terminal_strings_.push_back(string);
    }
  }
}

void KeyDecoder::push(std::span<const std::uint8_t> bytes, Clock::time_point now) {
  if (bytes.empty()) return;
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  deadline_ = now + escape_wait;
}

KeyDecoder::Decoded KeyDecoder::next(Clock::time_point now) {
  if (!has_input()) return {Decoded::Outcome::nothing, {}, 0};
  Token token = decode_at(start_, false, true);
  if (token.kind == Token::Kind::waits) {
    if (now < deadline_) return {Decoded::Outcome::need_more, {}, 0};
    token = decode_at(start_, true, true);
  }
  start_ += token.length;
  if (start_ == buffer_.size()) {
    clear();
  } else if (start_ >= compact_after) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  return {Decoded::Outcome::key, token.to_key(), token.length};
}

bool KeyDecoder::pending() const {
  return has_input() && decode_at(start_, false, true).kind == Token::Kind::waits;
}

void KeyDecoder::clear() {
  buffer_.clear();
  start_ = 0;
}

// Decodes the key at `pos`. With `settle`, an unfinished sequence is taken as it stands instead
// of waiting. `alt_allowed` is false inside an ESC prefix, so that ESC ESC ESC is Alt+Esc and
// then a new ESC rather than a chain.
KeyDecoder::Token KeyDecoder::decode_at(std::size_t pos, bool settle, bool alt_allowed) const {
  if (buffer_[pos] != ascii::escape) return decode_plain(pos, settle);
  if (pos + 1 == buffer_.size()) {
    return settle ? Token::character(ascii::escape, 1) : Token::waiting();
  }
  const Token exact = decode_exact(pos, settle);
  if (exact.kind == Token::Kind::waits || exact.length != 0) return exact;
  const std::uint8_t opener = buffer_[pos + 1];
  if (opener == escape::csi_opener) return decode_csi(pos, settle);
  if (opener == escape::ss3_opener) return decode_ss3(pos, settle);
  if (escape::opens_control_string(opener)) return decode_string(pos, settle);
  return decode_alt(pos, settle, alt_allowed);
}

// ESC and then a key: Alt with that key.
KeyDecoder::Token KeyDecoder::decode_alt(std::size_t pos, bool settle, bool alt_allowed) const {
  if (buffer_[pos + 1] != ascii::escape) return decode_plain(pos + 1, settle).with_alt();
  if (!alt_allowed) return Token::character(ascii::escape, 1);
  return decode_at(pos + 1, settle, false).with_alt();
}

// A byte that is not ESC: a character, Backspace, or a character of the terminal's character set
// in code page 437.
KeyDecoder::Token KeyDecoder::decode_plain(std::size_t pos, bool settle) const {
  const std::uint8_t byte = buffer_[pos];
  if (byte < 0x80) {
    if (backspace_bytes_.test(byte)) return Token::character(ascii::backspace, 1);
    if (byte == 0) return Token::dropped(1);
    return Token::character(byte, 1);
  }
  const auto rest = std::span(buffer_).subspan(pos);
  const TypedCharacter typed = read_typed_character(rest, character_set_);
  switch (typed.kind) {
    case TypedCharacter::Kind::incomplete:
      return settle ? Token::dropped(rest.size()) : Token::waiting();
    case TypedCharacter::Kind::byte: return Token::character(typed.byte, typed.length);
    case TypedCharacter::Kind::refused: return Token::unknown_character(typed.length);
    case TypedCharacter::Kind::invalid:
    case TypedCharacter::Kind::dropped: break;
  }
  return Token::dropped(typed.length);
}

// The longest of the terminal's strings and the fixed sequences that the bytes at `pos` start
// with; waiting when the bytes so far could still grow into a longer one, dropped with length 0
// when none matches.
KeyDecoder::Token KeyDecoder::decode_exact(std::size_t pos, bool settle) const {
  const std::string_view rest(reinterpret_cast<const char*>(buffer_.data() + pos), buffer_.size() - pos);
  std::size_t best_length = 0;
  std::optional<NamedKey> best;
  bool could_grow = false;
  auto consider = [&](std::string_view bytes, NamedKey key) {
    if (rest.size() < bytes.size()) {
      could_grow = could_grow || bytes.starts_with(rest);
    } else if (bytes.size() > best_length && rest.starts_with(bytes)) {
      best_length = bytes.size();
      best = key;
    }
  };
  for (const auto& string : terminal_strings_) consider(string.bytes, string.key);
  for (const auto& sequence : fixed_sequences()) consider(sequence.bytes, sequence.key);
  if (could_grow && !settle) return Token::waiting();
  if (!best) return Token::dropped(0);
  return Token::key(*best, best_length);
}

// CSI: parameter bytes, intermediate bytes and a final byte. A byte that cannot stand in a CSI
// sequence ends it before that byte, which is then decoded anew.
KeyDecoder::Token KeyDecoder::decode_csi(std::size_t pos, bool settle) const {
  const std::size_t end = buffer_.size();
  std::size_t i = pos + 2;
  if (i < end && buffer_[i] == escape::csi_opener) {
    // The Linux console's ESC [ [ x; the known ones were matched whole.
    if (i + 1 >= end) return settle ? Token::dropped(end - pos) : Token::waiting();
    return Token::dropped(escape::is_final(buffer_[i + 1]) ? 4 : 3);
  }
  bool digits_only = true;
  bool intermediates = false;
  for (; i < end; ++i) {
    const std::uint8_t c = buffer_[i];
    // rxvt ends Shift+Ins and the like with '$', which is otherwise an intermediate byte.
    const bool rxvt_dollar = c == '$' && digits_only && !intermediates && i > pos + 2;
    if (escape::is_final(c)) break;
    if (rxvt_dollar) break;
    if (escape::is_parameter(c)) {
      digits_only = digits_only && (c <= '9' || c == ';');
    } else if (escape::is_intermediate(c)) {
      intermediates = true;
    } else {
      return Token::dropped(i - pos);
    }
  }
  if (i == end) return settle ? Token::dropped(end - pos) : Token::waiting();
  const std::size_t length = i - pos + 1;
  const std::uint8_t final_byte = buffer_[i];
  if (intermediates) return Token::dropped(length);
  const std::string_view text(reinterpret_cast<const char*>(buffer_.data() + pos + 2), i - pos - 2);
  const auto params = parse_parameters(text);
  if (!params) return Token::dropped(length);
  if (const auto final_mods = csi_number_final_mods(final_byte)) {
    if (params->count == 0 || !params->value[0]) return Token::dropped(length);
    const auto name = csi_number_key(*params->value[0]);
    if (!name) return Token::dropped(length);
    if (final_byte != '~') {
      return params->count == 1 ? Token::key({*name, *final_mods}, length) : Token::dropped(length);
    }
    const auto mods = modifier_parameter(params->value[1]);
    return mods ? Token::key({*name, *mods}, length) : Token::dropped(length);
  }
  const auto key = letter_form(csi_letter_key(final_byte), *params);
  return key ? Token::key(*key, length) : Token::dropped(length);
}

// SS3: digits and ';' (the modifier of older xterms) and a final byte. ESC O that no final byte
// follows is Alt+O.
KeyDecoder::Token KeyDecoder::decode_ss3(std::size_t pos, bool settle) const {
  const std::size_t end = buffer_.size();
  std::size_t i = pos + 2;
  while (i < end && ((buffer_[i] >= '0' && buffer_[i] <= '9') || buffer_[i] == ';')) ++i;
  const bool bare = i == pos + 2;
  if (i == end && !settle) return Token::waiting();
  if (i == end || !escape::is_final(buffer_[i])) {
    return bare ? Token::character('O', 1).with_alt() : Token::dropped(i - pos);
  }
  const std::size_t length = i - pos + 1;
  const std::string_view text(reinterpret_cast<const char*>(buffer_.data() + pos + 2), i - pos - 2);
  auto params = parse_parameters(text);
  if (params && params->count == 1) params = KeyParameters{2, {1, params->value[0]}};
  const auto key = params ? letter_form(ss3_letter_key(buffer_[i]), *params) : std::nullopt;
  return key ? Token::key(*key, length) : Token::dropped(length);
}

// OSC, DCS, APC, PM and SOS strings, up to BEL or ST (ESC \). Another ESC cancels the string
// before it; ESC P or ESC X cancelled or settled with nothing in it was Alt+P or Alt+X.
KeyDecoder::Token KeyDecoder::decode_string(std::size_t pos, bool settle) const {
  const std::size_t end = buffer_.size();
  const std::uint8_t introducer = buffer_[pos + 1];
  auto cancelled = [&](std::size_t at) {
    return at == pos + 2 ? Token::character(introducer, 1).with_alt() : Token::dropped(at - pos);
  };
  for (std::size_t i = pos + 2; i < end; ++i) {
    if (buffer_[i] == ascii::bell) return Token::dropped(i - pos + 1);
    if (buffer_[i] != ascii::escape) continue;
    if (i + 1 == end) return settle ? cancelled(i) : Token::waiting();
    if (buffer_[i + 1] == escape::string_terminator) return Token::dropped(i - pos + 2);
    return cancelled(i);
  }
  return settle ? cancelled(end) : Token::waiting();
}

}  // namespace keys
