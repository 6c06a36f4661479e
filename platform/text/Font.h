#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/text/FontFace.h"

namespace platform {

// A font file known to text fields by the family name stored in it.
class Font : public Object {
public:
    // Opens and registers a font file. Registering the same file again gives the
    // same object. Null, with a trace line, when the file is not a usable font.
    static std::shared_ptr<Font> registerFont(const std::filesystem::path& path);
    // The same for a font file held in memory (an embedded resource), known by `name`.
    static std::shared_ptr<Font> registerFontData(std::vector<uint8_t> bytes, const std::string& name);

    const std::string& fontName() const { return face_->family(); }
    bool bold() const { return face_->bold(); }
    bool italic() const { return face_->italic(); }
    const std::string& path() const { return face_->path(); }
    std::string className() const override { return "Font"; }
    const std::shared_ptr<FontFace>& face() const { return face_; }

    explicit Font(std::shared_ptr<FontFace> face) : face_(std::move(face)) {}

private:
    std::shared_ptr<FontFace> face_;
};

// The face a text run is drawn with, and the style it must fake.
struct ResolvedFace {
    std::shared_ptr<FontFace> face;  // null only when not even the device sans could be opened
    SyntheticStyle synthetic;
};

// Family lookup for text layout. Registered families come first, then the built-in
// aliases (files under the asset root; bold, italic and bold-italic variants sit next
// to a file with "b", "i" and "z" added to its stem); an unknown family falls back to
// the device sans "_sans" with one trace line per family.
class FontLibrary {
public:
    static ResolvedFace resolve(const std::string& family, bool bold, bool italic);
    // Folder that alias paths such as "assets/fonts/vcr.ttf" are relative to
    // (the working directory by default).
    static void setAssetRoot(const std::filesystem::path& root);
    // Forgets every registered font and trace (tests).
    static void reset();
    // Changes whenever a lookup could give another face (a font registered, the root moved).
    static unsigned generation();

private:
    static ResolvedFace resolveUncached(const std::string& family, bool bold, bool italic);
};

}  // namespace platform
