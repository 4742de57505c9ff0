#pragma once

#include <string>

namespace content {

// A straight-alpha sRGB colour with channels in 0..1, as the recipes name them.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    // "ff9ec7" or "#ff9ec7", optionally with a fourth alpha byte; throws on anything else.
    static Colour fromHex(const std::string& hex);

    // The outline colour of a fill: darker and a little more saturated.
    Colour darker(double amount) const;
    Colour lighter(double amount) const;
    Colour withAlpha(double alpha) const;
    // `amount` of the way towards `other` (0 keeps this colour).
    Colour mixedWith(const Colour& other, double amount) const;
};

}  // namespace content
