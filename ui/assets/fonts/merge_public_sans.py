#!/usr/bin/python3
# One-time developer step that made the committed PublicSans-*.ttf files: Public Sans comes
# from npm (@fontsource/public-sans 5.3.0, SIL Open Font Licence 1.1) only as per-subset web
# fonts, and Qt uses one file per family and style, so the latin, latin-ext and vietnamese
# subsets of each weight are merged into one TTF with a name table that groups the weights
# under the family "Public Sans".
#
#   npm pack @fontsource/public-sans@5.3.0 && tar xzf fontsource-public-sans-5.3.0.tgz
#   /usr/bin/python3 merge_public_sans.py package/files .
#
# Needs Debian's python3-fonttools (large; keep it out of CI).
import sys
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

WEIGHTS = {400: "Regular", 500: "Medium", 600: "SemiBold", 700: "Bold", 800: "ExtraBold"}
SUBSETS = ("latin", "latin-ext", "vietnamese")
FAMILY = "Public Sans"


def set_names(font, weight, style):
    name = font["name"]
    ribbi = style in ("Regular", "Bold")
    legacy_family = FAMILY if ribbi else f"{FAMILY} {style}"
    legacy_style = style if ribbi else "Regular"
    for record in list(name.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17):
            name.removeNames(nameID=record.nameID)
    name.setName(legacy_family, 1, 3, 1, 0x409)
    name.setName(legacy_style, 2, 3, 1, 0x409)
    name.setName(f"{FAMILY} {style}", 3, 3, 1, 0x409)
    name.setName(f"{FAMILY} {style}", 4, 3, 1, 0x409)
    name.setName(f"PublicSans-{style}", 6, 3, 1, 0x409)
    name.setName(FAMILY, 16, 3, 1, 0x409)
    name.setName(style, 17, 3, 1, 0x409)
    font["OS/2"].usWeightClass = weight
    bold = weight == 700
    font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~0b1100001) | (0b100000 if bold else 0b1000000)
    font["head"].macStyle = 1 if bold else 0


def main(source, target):
    for weight, style in WEIGHTS.items():
        files = [f"{source}/public-sans-{subset}-{weight}-normal.woff" for subset in SUBSETS]
        merged = Merger().merge(files)
        merged.flavor = None
        set_names(merged, weight, style)
        merged.save(f"{target}/PublicSans-{style}.ttf")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
