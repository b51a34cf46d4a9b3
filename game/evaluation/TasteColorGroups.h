/*
 * Defines fixed sets of colour indices over which the tastes add up a painting's colour shares.
 * Wide sets serve as preferred palettes, such as Colour23 in RefinedPaintingEvaluator, and the
 * small families mostly as the groups a customer limits. The sets overlap freely, so one colour
 * can count towards a liked and a disliked sum at once.
 */
#pragma once
// TasteColorGroups: the colour groups the customer tastes sum shares over, as colour indices
// (ColorIndex order).

#include "game/evaluation/ColorIndex.h"

#include <array>
#include <cstdint>

namespace bm {

// The arrays have static storage, which the tastes rely on: their Thresholds keep spans, not
// copies. Each size is written out, so dropping a colour without lowering it leaves a trailing 0,
// which is a colour index too. A repeated index would put the same share into a sum twice.
struct TasteColorGroups {
    using C = ColorIndex;
    // Every colour but White, the three browns, LightBlue, LightPurple and LightMagenta.
    static constexpr std::array<int32_t, 18> Colour18{C::Black, C::Gray, C::LightGray, C::DarkRed, C::Red, C::Pink,
                                                      C::Orange, C::DarkYellow, C::Yellow, C::DarkGreen, C::Green,
                                                      C::LightGreen, C::DarkBlue, C::Blue, C::DarkPurple, C::Purple,
                                                      C::DarkMagenta, C::Magenta};
    // White and every colour of Colour18.
    static constexpr std::array<int32_t, 19> Colour19{C::White, C::Black, C::Gray, C::LightGray, C::DarkRed, C::Red,
                                                      C::Pink, C::Orange, C::DarkYellow, C::Yellow, C::DarkGreen,
                                                      C::Green, C::LightGreen, C::DarkBlue, C::Blue, C::DarkPurple,
                                                      C::Purple, C::DarkMagenta, C::Magenta};
    // Every colour but White and Brown.
    static constexpr std::array<int32_t, 23> Colour23{C::Black, C::Gray, C::LightGray, C::DarkBrown, C::LightBrown,
                                                      C::DarkRed, C::Red, C::Pink, C::Orange, C::DarkYellow, C::Yellow,
                                                      C::DarkGreen, C::Green, C::LightGreen, C::DarkBlue, C::Blue,
                                                      C::LightBlue, C::DarkPurple, C::Purple, C::LightPurple,
                                                      C::DarkMagenta, C::Magenta, C::LightMagenta};
    // Every colour but DarkRed, Red, Pink, DarkMagenta and Magenta.
    static constexpr std::array<int32_t, 20> Colour20{C::White, C::Black, C::Gray, C::LightGray, C::DarkBrown, C::Brown,
                                                      C::LightBrown, C::Yellow, C::DarkYellow, C::Orange, C::DarkGreen,
                                                      C::Green, C::LightGreen, C::DarkBlue, C::Blue, C::LightBlue,
                                                      C::DarkPurple, C::Purple, C::LightPurple, C::LightMagenta};
    // Picks from three families: two of Reds, one of Yellows and one of Magentas.
    static constexpr std::array<int32_t, 4> Loud{C::Red, C::Pink, C::Orange, C::Magenta};
    // Differs from Colour18 by adding White and LightPurple and leaving out Gray and LightGray.
    // Together with Pale8 it covers all 25 colours named here, so the two sums exceed the total by
    // the share of LightPurple.
    static constexpr std::array<int32_t, 18> Bright18{C::White, C::Black, C::DarkRed, C::Red, C::Pink, C::Orange,
                                                      C::DarkYellow, C::Yellow, C::DarkGreen, C::Green, C::LightGreen,
                                                      C::DarkBlue, C::Blue, C::DarkPurple, C::Purple, C::LightPurple,
                                                      C::DarkMagenta, C::Magenta};
    // LightPurple is in both Bright18 and Pale8.
    static constexpr std::array<int32_t, 8> Pale8{C::DarkBrown, C::Brown, C::LightBrown, C::Gray, C::LightGray,
                                                  C::LightBlue, C::LightPurple, C::LightMagenta};

    // From here to Neutrals the groups split the 25 colours without overlap: seven families of
    // three and four neutrals. Mary, Robert and Roruda share this one, so an edit changes all
    // three tastes. Shares of 0.1, 0.2 and 0.1 sum to 0.4, above Robert's limit of 0.35.
    static constexpr std::array<int32_t, 3> Reds{C::DarkRed, C::Red, C::Pink};
    // Orange is counted here, not with Reds.
    static constexpr std::array<int32_t, 3> Yellows{C::Orange, C::DarkYellow, C::Yellow};
    static constexpr std::array<int32_t, 3> Greens{C::DarkGreen, C::Green, C::LightGreen};
    static constexpr std::array<int32_t, 3> Blues{C::DarkBlue, C::Blue, C::LightBlue};
    // Max limits this group to 0.35, yet DarkPurple and Purple also count towards the Colour18
    // share he wants.
    static constexpr std::array<int32_t, 3> Purples{C::DarkPurple, C::Purple, C::LightPurple};
    static constexpr std::array<int32_t, 3> Magentas{C::DarkMagenta, C::Magenta, C::LightMagenta};
    static constexpr std::array<int32_t, 3> Browns{C::DarkBrown, C::Brown, C::LightBrown};
    // Includes White, so bare white canvas counts towards this sum.
    static constexpr std::array<int32_t, 4> Neutrals{C::White, C::Black, C::Gray, C::LightGray};
    // Vladimir's disliked greys.
    static constexpr std::array<int32_t, 2> Greys{C::LightGray, C::Gray};
};

} // namespace bm
