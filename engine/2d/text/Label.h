#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/2d/text/BMFontConfiguration.h"
#include "engine/2d/text/TextAlignment.h"
#include "engine/2d/text/TextLayout.h"
#include "engine/2d/text/TextRasterizer.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class FontFreeType;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;

    TTFConfig() = default;
    TTFConfig(std::string path, float size) : fontFilePath(std::move(path)), fontSize(size) {}
};

// A text node. System and TrueType fonts are laid out and painted (with outline and
// shadow) into one texture by FreeType, at the screen's pixel density; bitmap fonts draw a
// quad per character from their page pictures. The content size is the text box: the
// given dimensions, or the laid-out text; the anchor is its centre. Text is UTF-8; characters a
// font lacks show its fallback glyph (system and TrueType fonts) or nothing (bitmap fonts).
class Label : public Node {
public:
    enum class Type { SYSTEM_FONT, TTF, BMFONT };
    static constexpr float DEFAULT_FONT_SIZE = 24.0f;

    // An empty label in the default system font.
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A missing or unreadable font file falls back to the default system font (log line).
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                int maxLineWidth = 0);
    // A missing or broken ".fnt" falls back to the default system font (log line), so the
    // text still shows.
    static Label* createWithBMFont(const std::string& bmfontFilePath, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   int maxLineWidth = 0);

    // --- text ------------------------------------------------------------------------------
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Type getLabelType() const { return _type; }
    size_t getStringNumLines() const { return _lineCount; }

    // --- font ------------------------------------------------------------------------------
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _fontSize; }
    // Switches to (or resizes) a TrueType font; false when the file cannot be used.
    bool setTTFConfig(const TTFConfig& config);
    TTFConfig getTTFConfig() const { return {_ttfPath, _fontSize}; }
    bool setBMFontFilePath(const std::string& bmfontFilePath);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }

    // --- box -------------------------------------------------------------------------------
    // Width 0: lines are as long as their text; height 0: the box is as tall as the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return {_settings.maxWidth, _settings.boxHeight}; }
    void setWidth(float width) { setDimensions(width, _settings.boxHeight); }
    float getWidth() const { return _settings.maxWidth; }
    void setHeight(float height) { setDimensions(_settings.maxWidth, height); }
    float getHeight() const { return _settings.boxHeight; }
    void setMaxLineWidth(float width) { setWidth(width); }
    float getMaxLineWidth() const { return _settings.maxWidth; }
    // Wrap anywhere instead of between words.
    void setLineBreakWithoutSpace(bool value);
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _settings.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _settings.vAlignment; }

    // --- look ------------------------------------------------------------------------------
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _style.textColor; }
    // System and TrueType fonts only; a size of 0 or less removes the outline.
    void enableOutline(const Color4B& color, int outlineSize = 1);
    // System and TrueType fonts only; `offset` y grows upwards; blur is not supported.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128),
                      const Size& offset = Size(2.0f, -2.0f), int blurRadius = 0);
    void disableEffect();
    bool isOutlineEnabled() const { return _style.outlineSize > 0.0f; }
    bool isShadowEnabled() const { return _style.shadowEnabled; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Label() = default;
    bool initWithSystemFont(const std::string& fontName, float fontSize);
    bool initWithTTF(const std::string& fontFilePath, float fontSize);
    bool initWithBMFont(const std::string& bmfontFilePath);

private:
    // One bitmap-font page: its picture and the quads of the characters on it.
    struct PageBatch {
        RefPtr<Texture2D> texture;
        std::vector<V3F_C4B_T2F_Quad> quads;
        QuadCommand command;
    };

    struct Box {
        Size dimensions;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
    };
    // Gives a freshly created label its box and text; null stays null.
    static Label* withText(Label* label, const std::string& text, const Box& box);
    bool initWithBMFontOrSystemFont(const std::string& bmfontFilePath);
    bool initNode();
    std::shared_ptr<FontFreeType> findFace(float pixelSize) const;
    void loadFace();
    void attachFallbackFace();
    // Every page picture of the font, or nothing (with a log line) when one cannot be loaded.
    static std::optional<std::map<int, std::unique_ptr<PageBatch>>> loadBMFontPages(
        const std::string& path, const BMFontConfiguration& font);
    TextLayout::Settings scaledSettings() const;
    TextStyle scaledStyle() const;
    float pixelScale() const;
    // Lays the text out again and sets the content size; painting waits for the next draw.
    void relayout();
    void relayoutFreeType();
    void relayoutBMFont();
    void paintTexture();
    void updateTextureQuad(const TextBitmap& bitmap);
    Color4B vertexColor(const Color4B& textColor, bool premultiplied) const;
    void drawTexture(Renderer* renderer, const Mat4& transform);
    void drawPages(Renderer* renderer, const Mat4& transform);
    GLProgramState* programState();

    Type _type = Type::SYSTEM_FONT;
    std::string _text;
    std::u32string _codes;
    size_t _lineCount = 0;
    std::string _systemFontName;
    std::string _ttfPath;
    std::string _bmFontPath;
    float _fontSize = DEFAULT_FONT_SIZE;
    TextLayout::Settings _settings;
    TextStyle _style;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<GLProgramState> _programState;

    // System and TrueType fonts: one texture of the whole text.
    std::shared_ptr<FontFreeType> _font;
    std::shared_ptr<FontFreeType> _fallbackFont;  // keeps the face's fallback alive
    float _scale = 1.0f;                          // texture pixels per unit
    RefPtr<Texture2D> _texture;
    bool _textureDirty = false;
    V3F_C4B_T2F_Quad _quad{};
    QuadCommand _quadCommand;

    // Bitmap fonts: quads per page.
    std::shared_ptr<const BMFontConfiguration> _bmFont;
    std::map<int, std::unique_ptr<PageBatch>> _pages;
};

}  // namespace engine
