/*
 * Turns a string into something the renderer can draw, in one of two ways chosen by _type. Setters
 * that affect the layout end in relayout, which sets the content size and line count. For FreeType
 * fonts this only marks the texture as stale, and the next draw paints it; for bitmap fonts it
 * rebuilds the quads of each page at once. FreeType layout and painting work in texture pixels,
 * _scale to a unit, and are divided back for the node, while bitmap fonts work in units
 * throughout.
 */
#include "engine/2d/text/Label.h"

#include <algorithm>

#include "engine/2d/text/BMFontLayout.h"
#include "engine/2d/text/FontCache.h"
#include "engine/2d/text/FontFreeType.h"
#include "engine/2d/text/SystemFont.h"
#include "engine/2d/text/Utf8.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "Label";
// Text is painted at the screen's density, within reason.
constexpr float kMaxPixelScale = 4.0f;

bool endsWithFontExtension(const std::string& name) {
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".TTF") || endsWith(".OTF");
}

// Keeps the trailing slash, so a file name can be appended directly: "fonts/score.fnt" gives
// "fonts/". A path without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Multiplies two channels as fractions of 255, rounded to nearest. A factor of 255 leaves the
// value unchanged, and 128 by 128 gives 64.
uint8_t scaled(uint8_t value, uint8_t factor) {
    return static_cast<uint8_t>((static_cast<unsigned>(value) * factor + 127) / 255);
}

void setQuadColor(V3F_C4B_T2F_Quad& quad, const Color4B& color) {
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
}

}  // namespace

Label* Label::withText(Label* label, const std::string& text, const Box& box) {
    if (!label) return nullptr;
    // The alignments are written straight into the settings because setDimensions and setString
    // below lay the text out anyway.
    label->_settings.hAlignment = box.hAlignment;
    label->_settings.vAlignment = box.vAlignment;
    label->setDimensions(box.dimensions.width, box.dimensions.height);
    label->setString(text);
    return label;
}

Label* Label::create() {
    return withText(
        initAndAutorelease(new Label(), &Label::initWithSystemFont, "", DEFAULT_FONT_SIZE), "", {});
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return withText(initAndAutorelease(new Label(), &Label::initWithSystemFont, fontName, fontSize),
                    text, {dimensions, hAlignment, vAlignment});
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath,
                            float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return withText(initAndAutorelease(new Label(), &Label::initWithTTF, fontFilePath, fontSize),
                    text, {dimensions, hAlignment, vAlignment});
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, int maxLineWidth) {
    // A negative line width counts as 0, which means no wrapping. The height stays 0, so the box
    // grows with the lines.
    return createWithTTF(text, config.fontFilePath, config.fontSize,
                         Size(static_cast<float>(std::max(maxLineWidth, 0)), 0.0f), hAlignment);
}

Label* Label::createWithBMFont(const std::string& bmfontFilePath, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth) {
    Size width(static_cast<float>(std::max(maxLineWidth, 0)), 0.0f);
    return withText(
        initAndAutorelease(new Label(), &Label::initWithBMFontOrSystemFont, bmfontFilePath), text,
        {width, hAlignment, TextVAlignment::TOP});
}

// Succeeds even when the bitmap font cannot be used, unlike initWithBMFont, which reports false in
// that case although the label has already switched to the system font.
bool Label::initWithBMFontOrSystemFont(const std::string& bmfontFilePath) {
    if (!initNode()) return false;
    // An unusable font falls back to the system font (with its log line) inside.
    setBMFontFilePath(bmfontFilePath);
    return true;
}

bool Label::initWithSystemFont(const std::string& fontName, float fontSize) {
    if (!initNode()) return false;
    _type = Type::SYSTEM_FONT;
    _systemFontName = fontName;
    _fontSize = fontSize > 0.0f ? fontSize : DEFAULT_FONT_SIZE;
    // The text is still empty here, so this first layout only prepares the face; withText supplies
    // the string afterwards.
    loadFace();
    return true;
}

bool Label::initWithTTF(const std::string& fontFilePath, float fontSize) {
    if (!initNode()) return false;
    _type = Type::TTF;
    _ttfPath = fontFilePath;
    _fontSize = fontSize > 0.0f ? fontSize : DEFAULT_FONT_SIZE;
    loadFace();
    return true;
}

bool Label::initWithBMFont(const std::string& bmfontFilePath) {
    return initNode() && setBMFontFilePath(bmfontFilePath);
}

bool Label::initNode() {
    if (!Node::init()) return false;
    // Text is placed by its centre unless told otherwise.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// Takes the larger axis so that text stays sharp in both directions, then clamps it: 0.5 gives 1,
// 2.5 stays, and 6 gives 4. Without a view, text is painted at one pixel per unit.
float Label::pixelScale() const {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return 1.0f;
    float scale = std::max(view->getScaleX(), view->getScaleY());
    return std::clamp(scale, 1.0f, kMaxPixelScale);
}

// Tries the font the label asks for and then an installed one, so a bad TTF path still gives
// visible text. Returns null only when no installed file is found or that file cannot be opened.
// The size is in texture pixels, already multiplied by the scale.
std::shared_ptr<FontFreeType> Label::findFace(float pixelSize) const {
    if (_type == Type::TTF) {
        if (auto face = FontCache::getTTF(_ttfPath, pixelSize)) return face;
        logWarning(kTag, "font file %s unusable, using the default system font", _ttfPath.c_str());
    } else if (endsWithFontExtension(_systemFontName) &&
               FileUtils::getInstance()->isFileExist(_systemFontName)) {
        // Games often name a bundled font file where a family is expected.
        if (auto face = FontCache::getTTF(_systemFontName, pixelSize)) return face;
    }
    std::string file = SystemFont::findFontFile(_type == Type::TTF ? "" : _systemFontName);
    return file.empty() ? nullptr : FontCache::getSystemTTF(file, pixelSize);
}

void Label::loadFace() {
    // The scale and the face are taken together because the layout divides by this same scale: a
    // size of 24 at scale 2 loads a 48-pixel face, and its measurements are halved again for the
    // node.
    _scale = pixelScale();
    _font = findFace(_fontSize * _scale);
    if (!_font) logError(kTag, "no font at all for \"%s\"; the label stays blank", _text.c_str());
    relayout();
}

// Finds a second face for characters that _font lacks. The cached face is shared between labels,
// so a fallback set by one label serves the others too, and the first one set stays for as long as
// somebody holds it.
void Label::attachFallbackFace() {
    if (!_font) return;
    // The face refers to its fallback only weakly, so this label must hold it for as long as it
    // measures or paints with the face.
    _fallbackFont = _font->getFallback();
    if (_fallbackFont) return;
    for (char32_t code : _codes) {
        // Control characters, spaces and the replacement character are no reason to search the
        // installed fonts, and would otherwise use up the single fallback.
        if (code < 0x20 || code == U' ' || code == Utf8::REPLACEMENT || _font->hasGlyph(code))
            continue;
        std::string file = SystemFont::findFontFileFor(code);
        if (file.empty()) continue;
        // One fallback per face: the first installed font that has a missing character.
        _fallbackFont = FontCache::getSystemTTF(file, _font->getPixelSize());
        if (_fallbackFont) _font->setFallback(_fallbackFont);
        return;
    }
}

// All or nothing: the pages are gathered in a local map, so a failure half way leaves nothing
// behind. Picture names are taken relative to the directory of the ".fnt" file.
std::optional<std::map<int, std::unique_ptr<Label::PageBatch>>> Label::loadBMFontPages(
    const std::string& path, const BMFontConfiguration& font) {
    std::map<int, std::unique_ptr<PageBatch>> pages;
    const std::string directory = directoryOf(path);
    for (const auto& [id, file] : font.getPages()) {
        auto page = std::make_unique<PageBatch>();
        // Asked first so a missing page is one line, not the file reader's too.
        if (FileUtils::getInstance()->isFileExist(directory + file)) {
            page->texture = TextureCache::getInstance()->addImage(directory + file);
        }
        if (!page->texture) {
            logWarning(kTag,
                       "bitmap font %s: picture %s of page %d is missing or cannot be decoded; "
                       "showing the text in the system font",
                       path.c_str(), (directory + file).c_str(), id);
            return std::nullopt;
        }
        pages[id] = std::move(page);
    }
    return pages;
}

// --- text and font ---------------------------------------------------------------------------

void Label::setString(const std::string& text) {
    // The second test lets an empty text through, so setting an empty string lays the label out
    // even when it was empty before.
    if (text == _text && !_codes.empty()) return;
    _text = text;
    _codes = Utf8::decode(text);
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    // The name alone does not decide: a label that now shows a TTF or bitmap font must switch even
    // if the stored name is the same.
    if (_type == Type::SYSTEM_FONT && fontName == _systemFontName) return;
    _type = Type::SYSTEM_FONT;
    _systemFontName = fontName;
    loadFace();
}

void Label::setSystemFontSize(float fontSize) {
    if (fontSize <= 0.0f) {
        logWarning(kTag, "ignoring font size %g", fontSize);
        return;
    }
    // A bitmap font has the size of its pictures, so the request is dropped there. For a TTF label
    // the size does apply, since loadFace goes by the type.
    if (_type == Type::BMFONT || fontSize == _fontSize) return;
    _fontSize = fontSize;
    loadFace();
}

bool Label::setTTFConfig(const TTFConfig& config) {
    if (config.fontSize <= 0.0f) {
        logError(kTag, "font size %g is not usable", config.fontSize);
        return false;
    }
    float scale = pixelScale();
    // Looked up before any member changes, so a false result leaves the label showing what it
    // showed before. There is no system font fallback here, unlike in createWithTTF.
    std::shared_ptr<FontFreeType> face =
        FontCache::getTTF(config.fontFilePath, config.fontSize * scale);
    if (!face) return false;
    _type = Type::TTF;
    _ttfPath = config.fontFilePath;
    _fontSize = config.fontSize;
    _scale = scale;
    _font = face;
    _pages.clear();
    _bmFont.reset();
    relayout();
    return true;
}

// Commits to the bitmap font only once its description and all its pictures are loaded. Otherwise
// the label becomes a system font label and the result is false, so false does not mean that
// nothing changed.
bool Label::setBMFontFilePath(const std::string& bmfontFilePath) {
    std::shared_ptr<const BMFontConfiguration> font = FontCache::getBMFont(bmfontFilePath);
    if (!font) {
        logWarning(kTag, "bitmap font %s unusable, showing the text in the system font",
                   bmfontFilePath.c_str());
    }
    auto pages = font ? loadBMFontPages(bmfontFilePath, *font) : std::nullopt;
    if (!pages) {
        // A label that draws nothing hides the text; the system font at least shows it.
        _pages.clear();
        _bmFont.reset();
        _bmFontPath.clear();
        if (_fontSize <= 0.0f) _fontSize = DEFAULT_FONT_SIZE;
        _type = Type::SYSTEM_FONT;
        _systemFontName.clear();
        loadFace();
        return false;
    }
    _type = Type::BMFONT;
    _bmFontPath = bmfontFilePath;
    _bmFont = font;
    // A bitmap label draws from its pages, so the face and the painted texture are released. Going
    // back to a FreeType font marks the texture stale and paints it anew.
    _font.reset();
    _texture.reset();
    _pages = std::move(*pages);
    relayout();
    return true;
}

// --- box ---------------------------------------------------------------------------------------

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, which stands for no limit rather than an empty box.
    _settings.maxWidth = std::max(width, 0.0f);
    _settings.boxHeight = std::max(height, 0.0f);
    relayout();
}

void Label::setLineBreakWithoutSpace(bool value) {
    _settings.breakWithoutSpace = value;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    _settings.hAlignment = hAlignment;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _settings.hAlignment = hAlignment;
    _settings.vAlignment = vAlignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    _settings.vAlignment = vAlignment;
    relayout();
}

// --- look --------------------------------------------------------------------------------------

void Label::setTextColor(const Color4B& color) {
    _style.textColor = color;
    // Colour does not move any character, so a repaint is enough. Bitmap fonts need no mark
    // because drawPages reads the colour at each draw.
    _textureDirty = true;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    _style.outlineColor = color;
    // The outline takes no part in the layout: the content size stays the same, and the bitmap
    // reaches beyond the box instead.
    _style.outlineSize = static_cast<float>(std::max(outlineSize, 0));
    _textureDirty = true;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    if (blurRadius > 0) logDebug(kTag, "shadow blur is not supported; drawing a sharp shadow");
    _style.shadowEnabled = true;
    _style.shadowColor = color;
    _style.shadowOffset = Vec2(offset.width, offset.height);
    _textureDirty = true;
}

void Label::disableEffect() {
    _style.outlineSize = 0.0f;
    _style.shadowEnabled = false;
    _textureDirty = true;
}

// --- layout ------------------------------------------------------------------------------------

TextLayout::Settings Label::scaledSettings() const {
    TextLayout::Settings settings = _settings;
    settings.maxWidth *= _scale;
    settings.boxHeight *= _scale;
    return settings;
}

TextStyle Label::scaledStyle() const {
    TextStyle style = _style;
    style.outlineSize *= _scale;
    style.shadowOffset *= _scale;
    return style;
}

void Label::relayout() {
    if (_type == Type::BMFONT) {
        relayoutBMFont();
    } else {
        relayoutFreeType();
    }
}

void Label::relayoutFreeType() {
    _textureDirty = true;
    if (!_font) {
        // Without a face the node still takes up the box it was given, so a parent that arranges
        // its children by size sees the requested dimensions.
        _lineCount = 0;
        setContentSize(Size(_settings.maxWidth, _settings.boxHeight));
        return;
    }
    // Must come before measuring, which sees the fallback only through the face; otherwise missing
    // characters would be measured with the fallback box.
    attachFallbackFace();
    TextLayout layout =
        TextRasterizer::layOut(TextRasterizer::measure(_codes, *_font), *_font, scaledSettings());
    _lineCount = layout.getLines().size();
    setContentSize(layout.getSize() / _scale);
}

void Label::relayoutBMFont() {
    if (!_bmFont) return;
    BMFontLayout layout = BMFontLayout::build(*_bmFont, _codes, _settings);
    _lineCount = layout.getLineCount();
    setContentSize(layout.getSize());
    // Only the quads are emptied; the pages keep their textures, so a new string loads no
    // pictures.
    for (auto& [id, page] : _pages) page->quads.clear();
    for (const BMFontLayout::GlyphQuad& glyph : layout.getQuads()) {
        auto page = _pages.find(glyph.page);
        // A character can name a page that the font does not list; it is left out while the rest
        // of the text is still drawn.
        if (page == _pages.end() || !page->second->texture) continue;
        Texture2D* texture = page->second->texture.get();
        float width = static_cast<float>(texture->getPixelsWide());
        float height = static_cast<float>(texture->getPixelsHigh());
        const Rect& q = glyph.quad;
        const Rect& t = glyph.pageRect;
        V3F_C4B_T2F_Quad quad{};
        quad.bl.vertices = {q.getMinX(), q.getMinY(), 0.0f};
        quad.br.vertices = {q.getMaxX(), q.getMinY(), 0.0f};
        quad.tl.vertices = {q.getMinX(), q.getMaxY(), 0.0f};
        quad.tr.vertices = {q.getMaxX(), q.getMaxY(), 0.0f};
        // Page rectangles count y downwards from the top of the picture, while vertices count
        // upwards, so the smallest y belongs to the top corners. On a page 256 pixels wide, x from
        // 64 to 96 becomes 0.25 to 0.375.
        quad.tl.texCoords = {t.getMinX() / width, t.getMinY() / height};
        quad.bl.texCoords = {t.getMinX() / width, t.getMaxY() / height};
        quad.tr.texCoords = {t.getMaxX() / width, t.getMinY() / height};
        quad.br.texCoords = {t.getMaxX() / width, t.getMaxY() / height};
        page->second->quads.push_back(quad);
    }
}

// --- drawing -----------------------------------------------------------------------------------

void Label::paintTexture() {
    // Cleared before the early returns, so a label with no font or nothing to paint does not try
    // again at every draw.
    _textureDirty = false;
    if (!_font) {
        _texture.reset();
        return;
    }
    TextBitmap bitmap = TextRasterizer::render(_codes, *_font, scaledSettings(), scaledStyle());
    // Dropping the texture is what makes drawTexture skip the label; keeping it would go on
    // showing the previous text.
    if (bitmap.width == 0 || bitmap.height == 0) {
        _texture.reset();
        return;
    }
    if (!_texture) {
        _texture = makeRef<Texture2D>();
    }
    _texture->updateWithData(bitmap.pixels.data(), bitmap.pixels.size(), bitmap.width,
                             bitmap.height, true);
    _texture->setContentScale(_scale);
    updateTextureQuad(bitmap);
}

void Label::updateTextureQuad(const TextBitmap& bitmap) {
    // The bitmap is larger than the text box when an outline or shadow sticks out, so the quad is
    // shifted to put the box at the node's origin. At scale 2, with boxLeft 4, boxTop 6, a 208 by
    // 60 bitmap and a content height of 24, it spans x from -2 to 102 and y from -3 to 27.
    float left = -bitmap.boxLeft / _scale;
    float top = _contentSize.height + bitmap.boxTop / _scale;
    float right = left + bitmap.width / _scale;
    float bottom = top - bitmap.height / _scale;
    _quad.bl.vertices = {left, bottom, 0.0f};
    _quad.br.vertices = {right, bottom, 0.0f};
    _quad.tl.vertices = {left, top, 0.0f};
    _quad.tr.vertices = {right, top, 0.0f};
    _quad.tl.texCoords = {0.0f, 0.0f};
    _quad.bl.texCoords = {0.0f, 1.0f};
    _quad.tr.texCoords = {1.0f, 0.0f};
    _quad.br.texCoords = {1.0f, 1.0f};
}

Color4B Label::vertexColor(const Color4B& textColor, bool premultiplied) const {
    uint8_t alpha = scaled(textColor.a, _displayedOpacity);
    Color4B color(scaled(textColor.r, _displayedColor.r), scaled(textColor.g, _displayedColor.g),
                  scaled(textColor.b, _displayedColor.b), alpha);
    // With premultiplied pixels the colour must carry the opacity as well, or a fading label would
    // stay too bright. White at opacity 128 gives 128 in all four channels; without
    // premultiplying, only alpha drops to 128.
    if (premultiplied) {
        color.r = scaled(color.r, alpha);
        color.g = scaled(color.g, alpha);
        color.b = scaled(color.b, alpha);
    }
    return color;
}

GLProgramState* Label::programState() {
    if (!_programState) {
        _programState = GLProgramState::getOrCreateWithGLProgramName(
            GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    }
    return _programState.get();
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (_type == Type::BMFONT) {
        drawPages(renderer, transform);
    } else {
        drawTexture(renderer, transform);
    }
}

void Label::drawTexture(Renderer* renderer, const Mat4& transform) {
    // Painting waits until here, so several setters called in one frame cost a single repaint.
    if (_textureDirty) paintTexture();
    if (!_texture) return;
    // The text colour is in the texture; the node's colour and opacity tint it.
    setQuadColor(_quad, vertexColor(Color4B::WHITE, true));
    _quadCommand.init(_globalZOrder, _texture.get(), programState(), _blendFunc, &_quad, 1,
                      transform);
    _quadCommand.setTextureTimesColour(true);
    // The renderer is handed the address of the command, which is why the command is a member and
    // not a local.
    renderer->addCommand(&_quadCommand);
}

void Label::drawPages(Renderer* renderer, const Mat4& transform) {
    // One command for each page that has characters, added in order of page id. The colour is
    // worked out per page because it depends on whether that picture has premultiplied alpha, and
    // it is written at each draw so that tint and opacity changes need no new layout.
    for (auto& [id, page] : _pages) {
        if (!page->texture || page->quads.empty()) continue;
        Color4B color = vertexColor(_style.textColor, page->texture->hasPremultipliedAlpha());
        for (V3F_C4B_T2F_Quad& quad : page->quads) setQuadColor(quad, color);
        page->command.init(_globalZOrder, page->texture.get(), programState(), _blendFunc,
                           page->quads.data(), page->quads.size(), transform);
        renderer->addCommand(&page->command);
    }
}

}  // namespace engine
