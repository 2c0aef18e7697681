// Tonal palettes: colours of one hue and chroma (CIELAB LCh) at a chosen tone, where the tone
// is the lightness L* from 0 (black) to 100 (white). The colour schemes take the roles they do
// not fix from palettes derived from the seed colour, so every derived role keeps the seed's
// hue and differs only in lightness and colourfulness.
#pragma once

#include <QColor>

namespace tessaline {

class TonalPalette {
  public:
    // The seed's hue with the given chroma (0 grey, about 50 vivid).
    TonalPalette(const QColor& seed, double chroma);

    // The palette's colour at the tone; where sRGB cannot show that chroma at that tone, the
    // most colourful colour it can show.
    QColor tone(double lightness) const;

  private:
    double hueRadians_;
    double chroma_;
};

}  // namespace tessaline
