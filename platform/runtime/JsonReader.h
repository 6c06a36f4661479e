#pragma once
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// RapidJSON reads the structure; numbers are converted here, exactly: its own
// conversion misreads some (a zero with a large exponent) and refuses others.
namespace platform::json {

// What a number's text becomes, as RapidJSON's events would deliver it: integer
// literals as Int, Uint, Int64 or Uint64 by range, everything else as the double
// nearest the exact value.
struct Number {
    enum class Kind { Int, Uint, Int64, Uint64, Double } kind;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
};
Number numberOf(std::string_view text);

// RapidJSON refuses a number whose exponent or integer part is long although its
// value is finite ("0e400", "1000...0e-400"). This gives the text with each such
// number written in its short form, padded with spaces so offsets stay; no value
// when there is none.
std::optional<std::string> withFiniteNumbersShortened(std::string_view text);

// Forwards RapidJSON's events to `Handler`, numbers through numberOf. A number whose value
// lies beyond the largest double stops the reading, as RapidJSON does for the ones it sees
// are too big ("1e309"), so that every such number is refused alike.
template <class Handler>
class ExactNumbers : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ExactNumbers<Handler>> {
public:
    explicit ExactNumbers(Handler& h) : h_(h) {}

    bool Null() { return h_.Null(); }
    bool Bool(bool b) { return h_.Bool(b); }
    bool String(const char* s, rapidjson::SizeType len, bool copy) { return h_.String(s, len, copy); }
    bool Key(const char* s, rapidjson::SizeType len, bool copy) { return h_.Key(s, len, copy); }
    bool StartObject() { return h_.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { return h_.EndObject(n); }
    bool StartArray() { return h_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return h_.EndArray(n); }
    bool RawNumber(const char* s, rapidjson::SizeType len, bool) {
        Number n = numberOf(std::string_view(s, len));
        switch (n.kind) {
            case Number::Kind::Int:
                return h_.Int(static_cast<int>(n.i));
            case Number::Kind::Uint:
                return h_.Uint(static_cast<unsigned>(n.u));
            case Number::Kind::Int64:
                return h_.Int64(n.i);
            case Number::Kind::Uint64:
                return h_.Uint64(n.u);
            case Number::Kind::Double:
                break;
        }
        if (!std::isfinite(n.d)) {
            tooBig_ = true;
            return false;
        }
        return h_.Double(n.d);
    }
    bool tooBig() const { return tooBig_; }

private:
    Handler& h_;
    bool tooBig_ = false;
};

// One iterative RapidJSON pass over `text` into `handler`, numbers exact. The whole text
// must be the one document: the reader stops at a zero byte as if the text ended there,
// so whatever follows one is refused here.
template <class Handler>
rapidjson::ParseResult parseExact(std::string_view text, Handler& handler) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    ExactNumbers<Handler> numbers(handler);
    rapidjson::Reader reader;
    auto result = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, numbers);
    if (numbers.tooBig()) return rapidjson::ParseResult(rapidjson::kParseErrorNumberTooBig, result.Offset());
    // The iterative reader calls any text that starts with no value "empty" (a stray ","):
    // past white space, something is there, and it is not a value.
    if (result.Code() == rapidjson::kParseErrorDocumentEmpty &&
        text.find_first_not_of(" \t\r\n") != std::string_view::npos)
        return rapidjson::ParseResult(rapidjson::kParseErrorValueInvalid, text.find_first_not_of(" \t\r\n"));
    if (!result.IsError() && stream.Tell() < text.size())
        return rapidjson::ParseResult(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
    return result;
}

// Runs `parse(text)`, a pass that starts from scratch; when RapidJSON refused a
// finite number as too big, runs it once more over the shortened text.
template <class Parse>
rapidjson::ParseResult read(std::string_view text, Parse parse) {
    rapidjson::ParseResult result = parse(text);
    if (result.Code() != rapidjson::kParseErrorNumberTooBig) return result;
    auto shortened = withFiniteNumbersShortened(text);
    return shortened ? parse(std::string_view(*shortened)) : result;
}

}  // namespace platform::json
