// Redirected standard output in the locale's character set: the bytes from 80h up written as
// their code page 437 glyphs ('?' where the set has none), every other byte as it stands.
#pragma once

#include <string>
#include <string_view>

#include "display/glyph_encoding.h"
#include "display/text_sink.h"

namespace display {

class GlyphTextSink final : public TextSink {
 public:
  // Writes to `out` with the glyphs of `encoding`; both must outlive the sink.
  GlyphTextSink(TextSink& out, const GlyphEncoding& encoding) : out_(out), encoding_(encoding) {}

  void write(std::string_view bytes) override;

 private:
  TextSink& out_;
  const GlyphEncoding& encoding_;
  std::string converted_;  // a text with high bytes, as written
};

}  // namespace display
