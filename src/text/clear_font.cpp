// The clear font's glyphs, each drawn as it looks: '#' a set pixel, '.' a clear one, six rows
// of the glyph's width, top row first.
#include "text/clear_font.h"

#include <algorithm>
#include <string_view>

namespace borvale {
namespace {

struct GlyphPicture {
  char32_t code;
  std::string_view picture;  // kClearRows rows of equal width, one after the other
};

// clang-format off
constexpr GlyphPicture kPictures[] = {
    // A  latin capital letter a
    {U'A', ".#."
           "#.#"
           "###"
           "#.#"
           "#.#"
           "..."},
    // B  latin capital letter b
    {U'B', "##."
           "#.#"
           "##."
           "#.#"
           "##."
           "..."},
    // C  latin capital letter c
    {U'C', ".##"
           "#.."
           "#.."
           "#.."
           ".##"
           "..."},
    // D  latin capital letter d
    {U'D', "##."
           "#.#"
           "#.#"
           "#.#"
           "##."
           "..."},
    // E  latin capital letter e
    {U'E', "###"
           "#.."
           "##."
           "#.."
           "###"
           "..."},
    // F  latin capital letter f
    {U'F', "###"
           "#.."
           "##."
           "#.."
           "#.."
           "..."},
    // G  latin capital letter g
    {U'G', ".###"
           "#..."
           "#.##"
           "#..#"
           ".###"
           "...."},
    // H  latin capital letter h
    {U'H', "#.#"
           "#.#"
           "###"
           "#.#"
           "#.#"
           "..."},
    // I  latin capital letter i
    {U'I', "###"
           ".#."
           ".#."
           ".#."
           "###"
           "..."},
    // J  latin capital letter j
    {U'J', "..#"
           "..#"
           "..#"
           "#.#"
           ".#."
           "..."},
    // K  latin capital letter k
    {U'K', "#..#"
           "#.#."
           "##.."
           "#.#."
           "#..#"
           "...."},
    // L  latin capital letter l
    {U'L', "#.."
           "#.."
           "#.."
           "#.."
           "###"
           "..."},
    // M  latin capital letter m
    {U'M', "#...#"
           "##.##"
           "#.#.#"
           "#...#"
           "#...#"
           "....."},
    // N  latin capital letter n
    {U'N', "#...#"
           "##..#"
           "#.#.#"
           "#..##"
           "#...#"
           "....."},
    // O  latin capital letter o
    {U'O', ".##."
           "#..#"
           "#..#"
           "#..#"
           ".##."
           "...."},
    // P  latin capital letter p
    {U'P', "##."
           "#.#"
           "##."
           "#.."
           "#.."
           "..."},
    // Q  latin capital letter q
    {U'Q', ".##."
           "#..#"
           "#..#"
           "#.#."
           ".#.#"
           "...."},
    // R  latin capital letter r
    {U'R', "##."
           "#.#"
           "##."
           "#.#"
           "#.#"
           "..."},
    // S  latin capital letter s
    {U'S', ".##"
           "#.."
           ".#."
           "..#"
           "##."
           "..."},
    // T  latin capital letter t
    {U'T', "###"
           ".#."
           ".#."
           ".#."
           ".#."
           "..."},
    // U  latin capital letter u
    {U'U', "#..#"
           "#..#"
           "#..#"
           "#..#"
           ".##."
           "...."},
    // V  latin capital letter v
    {U'V', "#.#"
           "#.#"
           "#.#"
           "#.#"
           ".#."
           "..."},
    // W  latin capital letter w
    {U'W', "#...#"
           "#...#"
           "#.#.#"
           "##.##"
           "#...#"
           "....."},
    // X  latin capital letter x
    {U'X', "#.#"
           "#.#"
           ".#."
           "#.#"
           "#.#"
           "..."},
    // Y  latin capital letter y
    {U'Y', "#.#"
           "#.#"
           ".#."
           ".#."
           ".#."
           "..."},
    // Z  latin capital letter z
    {U'Z', "###"
           "..#"
           ".#."
           "#.."
           "###"
           "..."},
    // a  latin small letter a
    {U'a', "..."
           "##."
           "..#"
           "###"
           ".##"
           "..."},
    // b  latin small letter b
    {U'b', "#.."
           "##."
           "#.#"
           "#.#"
           "##."
           "..."},
    // c  latin small letter c
    {U'c', "..."
           ".##"
           "#.."
           "#.."
           ".##"
           "..."},
    // d  latin small letter d
    {U'd', "..#"
           ".##"
           "#.#"
           "#.#"
           ".##"
           "..."},
    // e  latin small letter e
    {U'e', "..."
           ".#."
           "###"
           "#.."
           ".##"
           "..."},
    // f  latin small letter f
    {U'f', ".##"
           ".#."
           "###"
           ".#."
           ".#."
           "..."},
    // g  latin small letter g
    {U'g', "..."
           ".##"
           "#.#"
           ".##"
           "..#"
           "##."},
    // h  latin small letter h
    {U'h', "#.."
           "##."
           "#.#"
           "#.#"
           "#.#"
           "..."},
    // i  latin small letter i
    {U'i', "#"
           "."
           "#"
           "#"
           "#"
           "."},
    // j  latin small letter j
    {U'j', ".#"
           ".."
           ".#"
           ".#"
           ".#"
           "#."},
    // k  latin small letter k
    {U'k', "#.."
           "#.#"
           "##."
           "#.#"
           "#.#"
           "..."},
    // l  latin small letter l
    {U'l', "#."
           "#."
           "#."
           "#."
           ".#"
           ".."},
    // m  latin small letter m
    {U'm', "....."
           "####."
           "#.#.#"
           "#.#.#"
           "#.#.#"
           "....."},
    // n  latin small letter n
    {U'n', "..."
           "##."
           "#.#"
           "#.#"
           "#.#"
           "..."},
    // o  latin small letter o
    {U'o', "..."
           ".#."
           "#.#"
           "#.#"
           ".#."
           "..."},
    // p  latin small letter p
    {U'p', "..."
           "##."
           "#.#"
           "#.#"
           "##."
           "#.."},
    // q  latin small letter q
    {U'q', "..."
           ".##"
           "#.#"
           "#.#"
           ".##"
           "..#"},
    // r  latin small letter r
    {U'r', "..."
           "#.#"
           "##."
           "#.."
           "#.."
           "..."},
    // s  latin small letter s
    {U's', "..."
           ".##"
           "#.."
           "..#"
           "##."
           "..."},
    // t  latin small letter t
    {U't', ".#."
           "###"
           ".#."
           ".#."
           "..#"
           "..."},
    // u  latin small letter u
    {U'u', "..."
           "#.#"
           "#.#"
           "#.#"
           ".##"
           "..."},
    // v  latin small letter v
    {U'v', "..."
           "#.#"
           "#.#"
           "#.#"
           ".#."
           "..."},
    // w  latin small letter w
    {U'w', "....."
           "#...#"
           "#...#"
           "#.#.#"
           ".#.#."
           "....."},
    // x  latin small letter x
    {U'x', "..."
           "#.#"
           ".#."
           ".#."
           "#.#"
           "..."},
    // y  latin small letter y
    {U'y', "..."
           "#.#"
           "#.#"
           ".##"
           "..#"
           "##."},
    // z  latin small letter z
    {U'z', "..."
           "###"
           ".#."
           "#.."
           "###"
           "..."},
    // 0  digit zero
    {U'0', ".#."
           "#.#"
           "#.#"
           "#.#"
           ".#."
           "..."},
    // 1  digit one
    {U'1', ".#."
           "##."
           ".#."
           ".#."
           "###"
           "..."},
    // 2  digit two
    {U'2', "##."
           "..#"
           ".#."
           "#.."
           "###"
           "..."},
    // 3  digit three
    {U'3', "##."
           "..#"
           ".#."
           "..#"
           "##."
           "..."},
    // 4  digit four
    {U'4', "#.#"
           "#.#"
           "###"
           "..#"
           "..#"
           "..."},
    // 5  digit five
    {U'5', "###"
           "#.."
           "##."
           "..#"
           "##."
           "..."},
    // 6  digit six
    {U'6', ".##"
           "#.."
           "##."
           "#.#"
           ".#."
           "..."},
    // 7  digit seven
    {U'7', "###"
           "..#"
           ".#."
           ".#."
           ".#."
           "..."},
    // 8  digit eight
    {U'8', ".#."
           "#.#"
           ".#."
           "#.#"
           ".#."
           "..."},
    // 9  digit nine
    {U'9', ".#."
           "#.#"
           ".##"
           "..#"
           "##."
           "..."},
    // !  exclamation mark
    {U'!', "#"
           "#"
           "#"
           "."
           "#"
           "."},
    // "  quotation mark
    {U'"', "#.#"
           "#.#"
           "..."
           "..."
           "..."
           "..."},
    // #  number sign
    {U'#', ".#.#."
           "#####"
           ".#.#."
           "#####"
           ".#.#."
           "....."},
    // $  dollar sign
    {U'$', ".#."
           ".##"
           "##."
           ".##"
           "##."
           ".#."},
    // %  percent sign
    {U'%', "#.#"
           "..#"
           ".#."
           "#.."
           "#.#"
           "..."},
    // &  ampersand
    {U'&', ".#.."
           "#.#."
           ".#.."
           "#.#."
           ".#.#"
           "...."},
    // '  apostrophe
    {U'\'', "#"
            "#"
            "."
            "."
            "."
            "."},
    // (  left parenthesis
    {U'(', ".#"
           "#."
           "#."
           "#."
           ".#"
           ".."},
    // )  right parenthesis
    {U')', "#."
           ".#"
           ".#"
           ".#"
           "#."
           ".."},
    // *  asterisk
    {U'*', "#.#"
           ".#."
           "#.#"
           "..."
           "..."
           "..."},
    // +  plus sign
    {U'+', "..."
           ".#."
           "###"
           ".#."
           "..."
           "..."},
    // ,  comma
    {U',', ".."
           ".."
           ".."
           ".."
           ".#"
           "#."},
    // -  hyphen-minus
    {U'-', "..."
           "..."
           "###"
           "..."
           "..."
           "..."},
    // .  full stop
    {U'.', "."
           "."
           "."
           "."
           "#"
           "."},
    // /  solidus
    {U'/', "..#"
           "..#"
           ".#."
           "#.."
           "#.."
           "..."},
    // :  colon
    {U':', "."
           "#"
           "."
           "#"
           "."
           "."},
    // ;  semicolon
    {U';', ".."
           ".#"
           ".."
           ".#"
           "#."
           ".."},
    // <  less-than sign
    {U'<', "..#"
           ".#."
           "#.."
           ".#."
           "..#"
           "..."},
    // =  equals sign
    {U'=', "..."
           "###"
           "..."
           "###"
           "..."
           "..."},
    // >  greater-than sign
    {U'>', "#.."
           ".#."
           "..#"
           ".#."
           "#.."
           "..."},
    // ?  question mark
    {U'?', "##."
           "..#"
           ".#."
           "..."
           ".#."
           "..."},
    // @  commercial at
    {U'@', ".##."
           "#..#"
           "#.##"
           "#..."
           ".##."
           "...."},
    // [  left square bracket
    {U'[', "##"
           "#."
           "#."
           "#."
           "##"
           ".."},
    // \  reverse solidus
    {U'\\', "#.."
            "#.."
            ".#."
            "..#"
            "..#"
            "..."},
    // ]  right square bracket
    {U']', "##"
           ".#"
           ".#"
           ".#"
           "##"
           ".."},
    // ^  circumflex accent
    {U'^', ".#."
           "#.#"
           "..."
           "..."
           "..."
           "..."},
    // _  low line
    {U'_', "..."
           "..."
           "..."
           "..."
           "..."
           "###"},
    // `  grave accent
    {U'`', "#."
           ".#"
           ".."
           ".."
           ".."
           ".."},
    // {  left curly bracket
    {U'{', ".##"
           ".#."
           "#.."
           ".#."
           ".##"
           "..."},
    // |  vertical line
    {U'|', "#"
           "#"
           "#"
           "#"
           "#"
           "#"},
    // }  right curly bracket
    {U'}', "##."
           ".#."
           "..#"
           ".#."
           "##."
           "..."},
    // ~  tilde
    {U'~', "...."
           ".#.#"
           "#.#."
           "...."
           "...."
           "...."},
    // α  greek small letter alpha
    {U'\u03B1', "...."
                ".#.#"
                "#.#."
                "#.#."
                ".#.#"
                "...."},
    // β  greek small letter beta
    {U'\u03B2', ".#."
                "#.#"
                "##."
                "#.#"
                "##."
                "#.."},
    // γ  greek small letter gamma
    {U'\u03B3', "..."
                "#.#"
                "#.#"
                ".#."
                "#.#"
                ".#."},
    // δ  greek small letter delta
    {U'\u03B4', ".##"
                "#.."
                ".#."
                "#.#"
                ".#."
                "..."},
    // ε  greek small letter epsilon
    {U'\u03B5', "..."
                ".##"
                "##."
                "#.."
                ".##"
                "..."},
    // ζ  greek small letter zeta
    {U'\u03B6', "###"
                "..#"
                ".#."
                "#.."
                ".##"
                "..#"},
    // η  greek small letter eta
    {U'\u03B7', "..."
                "##."
                "#.#"
                "#.#"
                "#.#"
                "..#"},
    // θ  greek small letter theta
    {U'\u03B8', ".#."
                "#.#"
                "###"
                "#.#"
                ".#."
                "..."},
    // κ  greek small letter kappa
    {U'\u03BA', "..."
                "#.#"
                "##."
                "##."
                "#.#"
                "..."},
    // λ  greek small letter lamda
    {U'\u03BB', "#.."
                ".#."
                ".#."
                "#.#"
                "#.#"
                "..."},
    // μ  greek small letter mu
    {U'\u03BC', "..."
                "#.#"
                "#.#"
                "#.#"
                "###"
                "#.."},
    // ν  greek small letter nu
    {U'\u03BD', "..."
                "#.#"
                "#.#"
                "##."
                "#.."
                "..."},
    // ξ  greek small letter xi
    {U'\u03BE', "###"
                "#.."
                ".##"
                "#.."
                ".##"
                "..#"},
    // π  greek small letter pi
    {U'\u03C0', "...."
                "####"
                ".#.#"
                ".#.#"
                ".#.#"
                "...."},
    // σ  greek small letter sigma
    {U'\u03C3', "...."
                ".###"
                "#.#."
                "#.#."
                ".#.."
                "...."},
    // τ  greek small letter tau
    {U'\u03C4', "..."
                "###"
                ".#."
                ".#."
                "..#"
                "..."},
    // φ  greek small letter phi
    {U'\u03C6', ".#."
                "###"
                "#.#"
                "#.#"
                "###"
                ".#."},
    // χ  greek small letter chi
    {U'\u03C7', "..."
                "#.#"
                "#.#"
                ".#."
                "#.#"
                "#.#"},
    // ψ  greek small letter psi
    {U'\u03C8', "..#.."
                "#.#.#"
                "#.#.#"
                ".###."
                "..#.."
                "..#.."},
    // ω  greek small letter omega
    {U'\u03C9', "....."
                ".#.#."
                "#...#"
                "#.#.#"
                ".#.#."
                "....."},
    // Γ  greek capital letter gamma
    {U'\u0393', "###"
                "#.."
                "#.."
                "#.."
                "#.."
                "..."},
    // Δ  greek capital letter delta
    {U'\u0394', "..#.."
                ".#.#."
                ".#.#."
                "#...#"
                "#####"
                "....."},
    // Θ  greek capital letter theta
    {U'\u0398', ".##."
                "#..#"
                "####"
                "#..#"
                ".##."
                "...."},
    // Λ  greek capital letter lamda
    {U'\u039B', ".#."
                "#.#"
                "#.#"
                "#.#"
                "#.#"
                "..."},
    // Ξ  greek capital letter xi
    {U'\u039E', "#####"
                "....."
                ".###."
                "....."
                "#####"
                "....."},
    // Π  greek capital letter pi
    {U'\u03A0', "####"
                "#..#"
                "#..#"
                "#..#"
                "#..#"
                "...."},
    // Σ  greek capital letter sigma
    {U'\u03A3', "###"
                "#.."
                ".#."
                "#.."
                "###"
                "..."},
    // Φ  greek capital letter phi
    {U'\u03A6', "..#.."
                ".###."
                "#.#.#"
                ".###."
                "..#.."
                "....."},
    // Ψ  greek capital letter psi
    {U'\u03A8', "#.#.#"
                "#.#.#"
                ".###."
                "..#.."
                "..#.."
                "....."},
    // Ω  greek capital letter omega
    {U'\u03A9', ".###."
                "#...#"
                "#...#"
                ".#.#."
                "##.##"
                "....."},
    // √  square root
    {U'\u221A', "..##"
                "..#."
                "#.#."
                "#.#."
                ".#.."
                "...."},
    // ∫  integral
    {U'\u222B', "..#"
                ".#."
                ".#."
                ".#."
                ".#."
                "#.."},
    // ∞  infinity
    {U'\u221E', "....."
                ".#.#."
                "#.#.#"
                ".#.#."
                "....."
                "....."},
    // ≈  almost equal to
    {U'\u2248', "...."
                ".#.#"
                "#.#."
                ".#.#"
                "#.#."
                "...."},
    // ≠  not equal to
    {U'\u2260', "..#"
                "###"
                ".#."
                "###"
                "#.."
                "..."},
    // ≡  identical to
    {U'\u2261', "###"
                "..."
                "###"
                "..."
                "###"
                "..."},
    // ≤  less-than or equal to
    {U'\u2264', "..#"
                ".#."
                "#.."
                ".#."
                "..#"
                "###"},
    // ≥  greater-than or equal to
    {U'\u2265', "#.."
                ".#."
                "..#"
                ".#."
                "#.."
                "###"},
    // ±  plus-minus sign
    {U'\u00B1', ".#."
                "###"
                ".#."
                "..."
                "###"
                "..."},
    // ×  multiplication sign
    {U'\u00D7', "..."
                "#.#"
                ".#."
                "#.#"
                "..."
                "..."},
    // ÷  division sign
    {U'\u00F7', ".#."
                "..."
                "###"
                "..."
                ".#."
                "..."},
    // ·  middle dot
    {U'\u00B7', "."
                "."
                "#"
                "."
                "."
                "."},
    // °  degree sign
    {U'\u00B0', ".#."
                "#.#"
                ".#."
                "..."
                "..."
                "..."},
    // ′  prime
    {U'\u2032', ".#"
                "#."
                ".."
                ".."
                ".."
                ".."},
    // ∂  partial differential
    {U'\u2202', ".#."
                "..#"
                ".##"
                "#.#"
                ".#."
                "..."},
    // ∇  nabla
    {U'\u2207', "#####"
                "#...#"
                ".#.#."
                ".#.#."
                "..#.."
                "....."},
    // ∈  element of
    {U'\u2208', ".##"
                "#.."
                "###"
                "#.."
                ".##"
                "..."},
    // ∉  not an element of
    {U'\u2209', ".##."
                "#.#."
                "####"
                "##.."
                ".##."
                "...."},
    // ∪  union
    {U'\u222A', "...."
                "#..#"
                "#..#"
                "#..#"
                ".##."
                "...."},
    // ∩  intersection
    {U'\u2229', "...."
                ".##."
                "#..#"
                "#..#"
                "#..#"
                "...."},
    // ⊂  subset of
    {U'\u2282', "...."
                ".###"
                "#..."
                "#..."
                ".###"
                "...."},
    // ∀  for all
    {U'\u2200', "#.#"
                "#.#"
                "###"
                "#.#"
                ".#."
                "..."},
    // ∃  there exists
    {U'\u2203', "###"
                "..#"
                ".##"
                "..#"
                "###"
                "..."},
    // ¬  not sign
    {U'\u00AC', "..."
                "..."
                "###"
                "..#"
                "..."
                "..."},
    // ∧  logical and
    {U'\u2227', "....."
                "..#.."
                ".#.#."
                "#...#"
                "....."
                "....."},
    // ∨  logical or
    {U'\u2228', "....."
                "#...#"
                ".#.#."
                "..#.."
                "....."
                "....."},
    // ⊥  up tack
    {U'\u22A5', ".#."
                ".#."
                ".#."
                ".#."
                "###"
                "..."},
    // ∥  parallel to
    {U'\u2225', "#.#"
                "#.#"
                "#.#"
                "#.#"
                "#.#"
                "#.#"},
    // ∠  angle
    {U'\u2220', "...."
                "...#"
                "..#."
                ".#.."
                "####"
                "...."},
    // ∝  proportional to
    {U'\u221D', "....."
                ".#.##"
                "#.#.."
                ".#.##"
                "....."
                "....."},
    // ℝ  double-struck capital r
    {U'\u211D', "###."
                "##.#"
                "###."
                "##.#"
                "##.#"
                "...."},
    // ℕ  double-struck capital n
    {U'\u2115', "##..#"
                "###.#"
                "##.##"
                "##..#"
                "##..#"
                "....."},
    // ℤ  double-struck capital z
    {U'\u2124', "####"
                "..##"
                ".##."
                "##.."
                "####"
                "...."},
    // ℚ  double-struck capital q
    {U'\u211A', ".###."
                "##..#"
                "##..#"
                "##.#."
                ".##.#"
                "....."},
    // ℂ  double-struck capital c
    {U'\u2102', ".###"
                "##.."
                "##.."
                "##.."
                ".###"
                "...."},
    // →  rightwards arrow
    {U'\u2192', "....."
                "...#."
                "#####"
                "...#."
                "....."
                "....."},
    // ←  leftwards arrow
    {U'\u2190', "....."
                ".#..."
                "#####"
                ".#..."
                "....."
                "....."},
    // ↑  upwards arrow
    {U'\u2191', ".#."
                "###"
                ".#."
                ".#."
                ".#."
                "..."},
    // ↓  downwards arrow
    {U'\u2193', ".#."
                ".#."
                ".#."
                "###"
                ".#."
                "..."},
    // ↔  left right arrow
    {U'\u2194', "....."
                ".#.#."
                "#####"
                ".#.#."
                "....."
                "....."},
    // ⇒  rightwards double arrow
    {U'\u21D2', "..#.."
                "####."
                "....#"
                "####."
                "..#.."
                "....."},
    // ⇔  left right double arrow
    {U'\u21D4', ".#.#."
                "#####"
                "....."
                "#####"
                ".#.#."
                "....."},
    // ⁰  superscript zero
    {U'\u2070', "###"
                "#.#"
                "###"
                "..."
                "..."
                "..."},
    // ₀  subscript zero
    {U'\u2080', "..."
                "..."
                "..."
                "###"
                "#.#"
                "###"},
    // ¹  superscript one
    {U'\u00B9', "##"
                ".#"
                ".#"
                ".."
                ".."
                ".."},
    // ₁  subscript one
    {U'\u2081', ".."
                ".."
                ".."
                "##"
                ".#"
                ".#"},
    // ²  superscript two
    {U'\u00B2', "##."
                ".#."
                ".##"
                "..."
                "..."
                "..."},
    // ₂  subscript two
    {U'\u2082', "..."
                "..."
                "..."
                "##."
                ".#."
                ".##"},
    // ³  superscript three
    {U'\u00B3', "###"
                ".##"
                "###"
                "..."
                "..."
                "..."},
    // ₃  subscript three
    {U'\u2083', "..."
                "..."
                "..."
                "###"
                ".##"
                "###"},
    // ⁴  superscript four
    {U'\u2074', "#.#"
                "###"
                "..#"
                "..."
                "..."
                "..."},
    // ₄  subscript four
    {U'\u2084', "..."
                "..."
                "..."
                "#.#"
                "###"
                "..#"},
    // ⁵  superscript five
    {U'\u2075', ".##"
                ".#."
                "##."
                "..."
                "..."
                "..."},
    // ₅  subscript five
    {U'\u2085', "..."
                "..."
                "..."
                ".##"
                ".#."
                "##."},
    // ⁶  superscript six
    {U'\u2076', "#.."
                "###"
                "###"
                "..."
                "..."
                "..."},
    // ₆  subscript six
    {U'\u2086', "..."
                "..."
                "..."
                "#.."
                "###"
                "###"},
    // ⁷  superscript seven
    {U'\u2077', "###"
                "..#"
                "..#"
                "..."
                "..."
                "..."},
    // ₇  subscript seven
    {U'\u2087', "..."
                "..."
                "..."
                "###"
                "..#"
                "..#"},
    // ⁸  superscript eight
    {U'\u2078', "##."
                "###"
                ".##"
                "..."
                "..."
                "..."},
    // ₈  subscript eight
    {U'\u2088', "..."
                "..."
                "..."
                "##."
                "###"
                ".##"},
    // ⁹  superscript nine
    {U'\u2079', "###"
                "###"
                "..#"
                "..."
                "..."
                "..."},
    // ₉  subscript nine
    {U'\u2089', "..."
                "..."
                "..."
                "###"
                "###"
                "..#"},
    // ⁺  superscript plus sign
    {U'\u207A', ".#."
                "###"
                ".#."
                "..."
                "..."
                "..."},
    // ⁻  superscript minus
    {U'\u207B', "..."
                "###"
                "..."
                "..."
                "..."
                "..."},
    // ⁿ  superscript latin small letter n
    {U'\u207F', "##."
                "#.#"
                "#.#"
                "..."
                "..."
                "..."},
    // à  latin small letter a with grave
    {U'\u00E0', "#.."
                "##."
                "..#"
                "###"
                ".##"
                "..."},
    // á  latin small letter a with acute
    {U'\u00E1', "..#"
                "##."
                "..#"
                "###"
                ".##"
                "..."},
    // â  latin small letter a with circumflex
    {U'\u00E2', ".#."
                "##."
                "..#"
                "###"
                ".##"
                "..."},
    // ä  latin small letter a with diaeresis
    {U'\u00E4', "#.#"
                "##."
                "..#"
                "###"
                ".##"
                "..."},
    // è  latin small letter e with grave
    {U'\u00E8', "#.."
                ".#."
                "###"
                "#.."
                ".##"
                "..."},
    // é  latin small letter e with acute
    {U'\u00E9', "..#"
                ".#."
                "###"
                "#.."
                ".##"
                "..."},
    // ê  latin small letter e with circumflex
    {U'\u00EA', ".#."
                ".#."
                "###"
                "#.."
                ".##"
                "..."},
    // ë  latin small letter e with diaeresis
    {U'\u00EB', "#.#"
                ".#."
                "###"
                "#.."
                ".##"
                "..."},
    // ò  latin small letter o with grave
    {U'\u00F2', "#.."
                ".#."
                "#.#"
                "#.#"
                ".#."
                "..."},
    // ó  latin small letter o with acute
    {U'\u00F3', "..#"
                ".#."
                "#.#"
                "#.#"
                ".#."
                "..."},
    // ô  latin small letter o with circumflex
    {U'\u00F4', ".#."
                ".#."
                "#.#"
                "#.#"
                ".#."
                "..."},
    // ö  latin small letter o with diaeresis
    {U'\u00F6', "#.#"
                ".#."
                "#.#"
                "#.#"
                ".#."
                "..."},
    // ù  latin small letter u with grave
    {U'\u00F9', "#.."
                "#.#"
                "#.#"
                "#.#"
                ".##"
                "..."},
    // ú  latin small letter u with acute
    {U'\u00FA', "..#"
                "#.#"
                "#.#"
                "#.#"
                ".##"
                "..."},
    // û  latin small letter u with circumflex
    {U'\u00FB', ".#."
                "#.#"
                "#.#"
                "#.#"
                ".##"
                "..."},
    // ü  latin small letter u with diaeresis
    {U'\u00FC', "#.#"
                "#.#"
                "#.#"
                "#.#"
                ".##"
                "..."},
    // å  latin small letter a with ring above
    {U'\u00E5', ".#."
                "#.#"
                ".##"
                "#.#"
                ".##"
                "..."},
    // æ  latin small letter ae
    {U'\u00E6', "....."
                "##.#."
                ".####"
                "#.#.."
                ".#.##"
                "....."},
    // ç  latin small letter c with cedilla
    {U'\u00E7', "..."
                ".##"
                "#.."
                "#.."
                ".##"
                ".#."},
    // ì  latin small letter i with grave
    {U'\u00EC', "#.."
                "..."
                ".#."
                ".#."
                ".#."
                "..."},
    // í  latin small letter i with acute
    {U'\u00ED', "..#"
                "..."
                ".#."
                ".#."
                ".#."
                "..."},
    // î  latin small letter i with circumflex
    {U'\u00EE', ".#."
                "#.#"
                ".#."
                ".#."
                ".#."
                "..."},
    // ï  latin small letter i with diaeresis
    {U'\u00EF', "#.#"
                "..."
                ".#."
                ".#."
                ".#."
                "..."},
    // ñ  latin small letter n with tilde
    {U'\u00F1', "###"
                "##."
                "#.#"
                "#.#"
                "#.#"
                "..."},
    // ø  latin small letter o with stroke
    {U'\u00F8', "...."
                ".###"
                "#.##"
                "##.#"
                "###."
                "...."},
    // ß  latin small letter sharp s
    {U'\u00DF', ".##."
                "#..#"
                "#.#."
                "#..#"
                "#.#."
                "#..."},
    // À  latin capital letter a with grave
    {U'\u00C0', "#.."
                ".#."
                "#.#"
                "###"
                "#.#"
                "..."},
    // É  latin capital letter e with acute
    {U'\u00C9', "..#"
                "###"
                "##."
                "#.."
                "###"
                "..."},
    // Ö  latin capital letter o with diaeresis
    {U'\u00D6', "#..#"
                "...."
                ".##."
                "#..#"
                ".##."
                "...."},
    // Ü  latin capital letter u with diaeresis
    {U'\u00DC', "#..#"
                "...."
                "#..#"
                "#..#"
                ".##."
                "...."},
    // Ç  latin capital letter c with cedilla
    {U'\u00C7', ".##"
                "#.."
                "#.."
                "#.."
                ".##"
                ".#."},
    // Ñ  latin capital letter n with tilde
    {U'\u00D1', "####"
                "#..#"
                "##.#"
                "#.##"
                "#..#"
                "...."},
    // €  euro sign
    {U'\u20AC', ".###"
                "###."
                "#..."
                "###."
                ".###"
                "...."},
    // £  pound sign
    {U'\u00A3', ".##"
                "#.."
                "###"
                "#.."
                "###"
                "..."},
    // ¥  yen sign
    {U'\u00A5', "#.#"
                ".#."
                "###"
                ".#."
                ".#."
                "..."},
    // �  the replacement, for a character without a glyph
    {U'\uFFFD', "####"
                "#..#"
                "#..#"
                "#..#"
                "####"
                "...."},
};
// clang-format on

constexpr std::size_t kGlyphCount = std::size(kPictures);

// The pictures as bits, sorted by code point.
constexpr std::array<ClearGlyph, kGlyphCount> kGlyphs = [] {
  std::array<ClearGlyph, kGlyphCount> glyphs{};
  for (std::size_t i = 0; i < kGlyphCount; ++i) {
    const GlyphPicture& picture = kPictures[i];
    const std::size_t width = picture.picture.size() / kClearRows;
    ClearGlyph& glyph = glyphs[i];
    glyph.code = picture.code;
    glyph.width = static_cast<std::uint8_t>(width);
    for (std::size_t row = 0; row < kClearRows; ++row) {
      for (std::size_t column = 0; column < width; ++column) {
        if (picture.picture[row * width + column] == '#') {
          glyph.rows[row] = static_cast<std::uint8_t>(glyph.rows[row] | (0x80u >> column));
        }
      }
    }
    glyph.top = kClearRows;
    for (std::uint8_t row = 0; row < kClearRows; ++row) {
      if (glyph.rows[row] == 0) continue;
      if (glyph.top == kClearRows) glyph.top = row;
      glyph.bottom = static_cast<std::uint8_t>(row + 1);
    }
  }
  std::sort(glyphs.begin(), glyphs.end(),
            [](const ClearGlyph& a, const ClearGlyph& b) { return a.code < b.code; });
  return glyphs;
}();

// Every picture is whole: six rows of one width from 1 to 5, of '#' and '.' alone; no code
// point twice.
static_assert([] {
  for (const GlyphPicture& picture : kPictures) {
    const std::size_t size = picture.picture.size();
    if (size % kClearRows != 0 || size == 0 || size / kClearRows > kClearMostWidth) return false;
    for (const char c : picture.picture) {
      if (c != '#' && c != '.') return false;
    }
  }
  for (std::size_t i = 1; i < kGlyphCount; ++i) {
    if (kGlyphs[i - 1].code == kGlyphs[i].code) return false;
  }
  return true;
}());

// The glyphs by code point, a table of 256 for each block of 256 code points that has any:
// index + 1 into kGlyphs, 0 for none. kBlocks gives each block's table, + 1, or 0.
constexpr char32_t kBlockCount =
    0x23;  // the code points below U+2300: all the font draws but U+FFFD
struct GlyphIndex {
  std::array<std::uint8_t, kBlockCount> blocks{};
  std::array<std::array<std::uint8_t, 256>, 6> tables{};
};
constexpr GlyphIndex kIndex = [] {
  GlyphIndex index;
  std::size_t tables = 0;
  for (std::size_t i = 0; i < kGlyphCount; ++i) {
    const char32_t block = kGlyphs[i].code >> 8;
    if (block >= kBlockCount) continue;
    if (index.blocks[block] == 0) index.blocks[block] = static_cast<std::uint8_t>(++tables);
    index.tables[index.blocks[block] - 1u][kGlyphs[i].code & 0xFF] =
        static_cast<std::uint8_t>(i + 1);
  }
  return index;
}();
static_assert(kGlyphCount < 255);
static_assert([] {
  std::size_t indexed = 0;
  for (const auto& table : kIndex.tables) {
    for (const std::uint8_t entry : table) indexed += entry != 0;
  }
  return indexed + 1 == kGlyphCount;  // all but the replacement
}());

}  // namespace

std::span<const ClearGlyph> clearGlyphs() { return kGlyphs; }

constexpr std::array<const ClearGlyph*, 128> kClearAsciiGlyphs = [] {
  std::array<const ClearGlyph*, 128> glyphs{};
  for (const ClearGlyph& glyph : kGlyphs) {
    if (glyph.code < 128) glyphs[glyph.code] = &glyph;
  }
  return glyphs;
}();

const ClearGlyph* findClearGlyph(char32_t code) {
  if (code >= kBlockCount << 8) return code == U'\uFFFD' ? &clearReplacementGlyph() : nullptr;
  const std::uint8_t table = kIndex.blocks[code >> 8];
  if (table == 0) return nullptr;
  const std::uint8_t index = kIndex.tables[table - 1u][code & 0xFF];
  return index != 0 ? &kGlyphs[index - 1u] : nullptr;
}

const ClearGlyph& clearReplacementGlyph() {
  static constexpr std::size_t kReplacement = [] {
    std::size_t index = 0;
    while (index < kGlyphCount && kGlyphs[index].code != U'\uFFFD') ++index;
    return index;
  }();
  static_assert(kReplacement < kGlyphCount);
  return kGlyphs[kReplacement];
}

}  // namespace borvale
