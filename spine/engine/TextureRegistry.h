#pragma once

#include <string>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace spine {

// Textures registered under a name for atlas pages to find before the texture cache is
// asked, so a page can show a texture made at run time (a render texture, a painted face).
// Holds no references: whoever registers a texture keeps it alive until it is removed.
// Main thread only.
class TextureRegistry {
public:
    static TextureRegistry& getInstance();

    void add(const std::string& key, engine::Texture2D* texture);
    // Null when nothing is registered under the key.
    engine::Texture2D* get(const std::string& key) const;
    void remove(const std::string& key);
    void clear();

private:
    std::unordered_map<std::string, engine::Texture2D*> _textures;
};

}  // namespace spine
