#!/usr/bin/env python3
"""Writes the makeup scene's content: the tool, box and thumbnail recipes and the scene layout.

Tools are drawn once as fragments (a lipstick, a brush, a compact...) and varied by colour,
taking the face's own colour lists so that a tool paints the colour it shows. Run it after a
change; it rewrites makeup.recipe and makeup.layout beside it, which are what the build reads:
    python3 assets/makeup/paint_makeup.py
"""
import os
import re
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "face"))
import paint_face as face  # noqa: E402

M = "game/04_makeUp"
TOOLS = M + "/20_tools"
PAGE_W, PAGE_H = 768, 250


def c(hexcolour):
    return "#" + hexcolour


recipe = ["# Written by paint_makeup.py: the makeup scene's tools, boxes, thumbnails and menu."]
layout = ["# Written by paint_makeup.py: the makeup scene and its eleven tool pages."]


# Tool pictures get this much room on every side for their outline and drop shadow.
MARGIN = 10
SIZES = {}


def shifted(step, by):
    def point(m):
        return "%s=%s" % (m.group(1), ",".join(
            "%g" % (float(v) + by) for v in m.group(2).split(",")))
    return re.sub(r"\b(at|points)=([-\d.,]+)", point, step)


def picture(path, w, h, steps, margin=0):
    SIZES[path] = (w + 2 * margin, h + 2 * margin, margin)
    recipe.append("picture %s %d %d" % (path, w + 2 * margin, h + 2 * margin))
    recipe.extend("  " + shifted(s, margin) for s in steps)


def tool_picture(path, w, h, steps):
    picture(path, w, h, steps, MARGIN)


def node_point(path, x, y):
    """A point of a picture's recipe (y down, without margin) in the node's space (y up)."""
    w, h, margin = SIZES[path]
    return (x + margin, h - (y + margin))


# --- fragments: each answers the recipe steps of one kind of thing ---------------------------

def shadow_steps(w, h):
    return ["ground at=%d,%d radii=%d,%d alpha=0.5" % (w / 2, h / 2, w / 2 - 4, h / 2 - 4)]


def cotton_steps():
    return ["disc at=45,45 r=38 fill=white from=white to=cream shadow pattern=dots "
            "pattern.colour=cream.deep pattern.size=10 pattern.alpha=0.5 outline=3 line=grey"]


def bottle_steps(tint):
    return ["roundrect at=55,95 size=90,130 r=26 fill=%s gradient=linear gloss=0.5 shadow outline=4" % tint,
            "roundrect at=55,22 size=46,30 r=8 fill=white outline=3 line=grey.deep",
            "heart at=55,95 r=22 fill=white outline=0 alpha=0.8"]


def compact_steps(fill, open_):
    steps = ["ellipse at=85,70 radii=78,48 fill=gold from=cream to=gold outline=4 shadow"]
    if open_:
        steps += ["ellipse at=85,70 radii=62,36 fill=%s gradient=radial pattern=dots "
                  "pattern.size=8 pattern.alpha=0.25 outline=2" % fill,
                  "ellipse at=85,26 radii=70,16 fill=white alpha=0.5 outline=0"]
    else:
        steps += ["ellipse at=85,66 radii=70,40 fill=pink.light gradient=radial gloss=0.5 outline=3",
                  "star at=85,66 r=18 fill=white outline=0"]
    return steps


def box_steps(fill, open_, icon):
    steps = ["roundrect at=80,70 size=148,110 r=18 fill=%s gradient=linear shadow outline=4 "
             "pattern=hearts pattern.size=26 pattern.alpha=0.25" % fill]
    if open_:
        steps.append("roundrect at=80,70 size=120,80 r=12 fill=cream from=white to=cream.deep outline=3")
    steps += icon
    return steps


def sponge_steps():
    return ["drop at=50,62 r=36 fill=#ffd9c2 from=#ffe8d8 to=#f2b89a shadow outline=3 "
            "pattern=dots pattern.colour=#e8a888 pattern.size=7 pattern.alpha=0.5"]


def round_brush_steps(head):
    # A fluffy round head at the bottom, a handle upwards.
    return ["roundrect at=40,140 size=22,120 r=10 fill=lilac from=lilac to=lilac.deep outline=3 gloss=0.4",
            "roundrect at=40,78 size=30,22 r=4 fill=gold outline=3",
            "ellipse at=40,40 radii=34,36 fill=%s gradient=radial outline=3 shade=0.3" % head]


def slim_brush_steps(tip, w, h):
    # A slim handle with a small angled tip at the bottom (brow and blush brushes).
    return ["roundrect at=%d,%d size=14,%d r=6 fill=pink from=pink to=pink.deep outline=3 gloss=0.4"
            % (w / 2, h * 0.55, h * 0.7),
            "roundrect at=%d,%d size=18,16 r=3 fill=gold outline=2" % (w / 2, h * 0.17),
            "drop at=%d,%d r=11 fill=%s outline=2 angle=180" % (w / 2, h * 0.08, tip)]


def pencil_steps(tip):
    # A liner pencil pointing down; its lead shows the liner colour.
    return ["roundrect at=12,110 size=16,170 r=4 fill=%s gradient=linear outline=3 gloss=0.4" % tip,
            "ellipse at=12,18 radii=8,14 fill=cream.deep outline=2",
            "disc at=12,6 r=4 fill=%s outline=0" % tip,
            "roundrect at=12,192 size=16,10 r=3 fill=white outline=2"]


def flat_brush_steps(tip):
    # A horizontal shadow brush, its soft tip to the right.
    return ["roundrect at=50,20 size=90,12 r=6 fill=sky from=sky to=sky.deep outline=3 gloss=0.4",
            "roundrect at=98,20 size=10,16 r=2 fill=gold outline=2",
            "ellipse at=114,20 radii=12,10 fill=%s gradient=radial outline=2" % tip]


def wand_steps(colour):
    # A mascara wand, its bristles at the top.
    return ["roundrect at=28,140 size=30,100 r=10 fill=%s from=%s to=ink outline=3 gloss=0.5" % (c(colour), c(colour)),
            "roundrect at=28,70 size=6,60 r=3 fill=grey.deep outline=0",
            "roundrect at=28,30 size=16,40 r=7 fill=%s outline=2 pattern=stripes pattern.colour=white "
            "pattern.size=5 pattern.alpha=0.4" % c(face.darker(colour, 0.3))]


def tube_steps(colour):
    return ["roundrect at=35,100 size=54,180 r=20 fill=%s gradient=linear outline=4 gloss=0.5 shadow" % c(colour),
            "roundrect at=35,160 size=40,14 r=4 fill=gold outline=2"]


def pan_steps(colour, glitter):
    pattern = " pattern=stars pattern.colour=white pattern.size=12 pattern.alpha=0.7" if glitter else ""
    return ["disc at=55,55 r=48 fill=gold from=cream to=gold outline=4 shadow",
            "disc at=55,55 r=38 fill=%s gradient=radial%s outline=2" % (c(colour), pattern)]


def lipstick_steps(colour, glitter):
    # Cap off: the golden case at the bottom, the slanted bullet on top.
    pattern = " pattern=stars pattern.colour=white pattern.size=8 pattern.alpha=0.7" if glitter else ""
    return ["roundrect at=25,145 size=44,100 r=8 fill=gold from=cream to=gold outline=3 gloss=0.4",
            "roundrect at=25,88 size=36,22 r=4 fill=grey from=white to=grey.deep outline=2",
            "roundrect at=25,50 size=30,64 r=12 fill=%s gradient=linear outline=3 gloss=0.5%s"
            % (c(colour), pattern),
            "roundrect at=20,30 size=12,30 r=6 fill=white outline=0 alpha=0.35"]


def sticker_wand_steps(colour):
    return ["roundrect at=60,80 size=12,60 r=5 fill=mint from=mint to=mint.deep outline=3",
            "star at=60,34 r=26 fill=%s gradient=radial outline=3 gloss=0.4" % c(colour)]


def card(steps):
    return ["card fill=cream"] + steps


# --- pictures -------------------------------------------------------------------------------

def paint_pictures():
    tool_picture(TOOLS + "/cleanBottle.png", 110, 180, bottle_steps("sky"))
    tool_picture(TOOLS + "/cotton.png", 90, 90, cotton_steps())
    tool_picture(TOOLS + "/cottonShadow.png", 90, 40, shadow_steps(90, 40))
    tool_picture(TOOLS + "/toolShadow.png", 70, 30, shadow_steps(70, 30))
    tool_picture(TOOLS + "/foundationBox_close.png", 170, 140, compact_steps("#f6d2b8", False))
    tool_picture(TOOLS + "/foundationBox_open.png", 170, 140, compact_steps("#f6d2b8", True))
    tool_picture(TOOLS + "/sponge.png", 100, 110, sponge_steps())
    tool_picture(TOOLS + "/powderBox_close.png", 170, 140, compact_steps("#fbe3d4", False))
    tool_picture(TOOLS + "/powderBox_open.png", 170, 140, compact_steps("#fbe3d4", True))
    tool_picture(TOOLS + "/powderBrush.png", 80, 210, round_brush_steps("pink.light"))
    eye = ["disc at=80,70 r=26 fill=white outline=3 line=ink", "disc at=80,70 r=14 fill=eyes.zuli outline=0"]
    tool_picture(TOOLS + "/eyeBox_close.png", 160, 140, box_steps("sky", False, eye))
    tool_picture(TOOLS + "/eyeBox_open.png", 160, 140, box_steps("sky", True, eye))
    brow = ["strand points=40,70,80,52,120,66 width=10,3 fill=hair.zuli.dark"]
    tool_picture(TOOLS + "/eyeBrowBox_close.png", 160, 140, box_steps("lilac", False, brow))
    tool_picture(TOOLS + "/eyeBrowBox_open.png", 160, 140, box_steps("lilac", True, brow))
    for i, colour in enumerate(face.BROWS, 1):
        tool_picture(TOOLS + "/eyeBrowBrush%02d.png" % i, 40, 200, slim_brush_steps(c(colour), 40, 200))
    shadow_dots = ["disc at=%d,70 r=14 fill=%s outline=2" % (36 + 30 * k, c(col))
                   for k, col in enumerate(face.EYESHADOWS[:4])]
    tool_picture(TOOLS + "/eyeShadowBox_close.png", 160, 140, box_steps("pink", False, []))
    tool_picture(TOOLS + "/eyeShadowBox_open.png", 160, 140, box_steps("pink", True, shadow_dots))
    for i, colour in enumerate(face.EYESHADOWS, 1):
        tool_picture(TOOLS + "/eyeShadowBrush%02d.png" % i, 130, 40, flat_brush_steps(c(colour)))
    tool_picture(TOOLS + "/eyeLinerBox.png", 120, 120,
            ["roundrect at=60,50 size=90,90 r=14 fill=mint gradient=linear shadow outline=4 pattern=dots pattern.alpha=0.3"])
    for i, colour in enumerate(face.LINERS, 1):
        tool_picture(TOOLS + "/eyeLiner%02d.png" % i, 24, 200, pencil_steps(c(colour)))
    for k in range(1, 5):
        tool_picture(TOOLS + "/mascaraBox_%02d.png" % k, 70, 200, tube_steps(face.MASCARA_COLOURS[k - 1]))
        for i, colour in enumerate(face.MASCARA_COLOURS, 1):
            tool_picture(TOOLS + "/mascaraBox%02dSign%02d.png" % (k, i), 56, 200, wand_steps(colour))
    tool_picture(TOOLS + "/brushShadow.png", 60, 26, shadow_steps(60, 26))
    lash = ["strand points=%d,60,%d,84 width=5,1 fill=lash.zuli" % (50 + 12 * k, 46 + 14 * k) for k in range(5)]
    tool_picture(TOOLS + "/eyeStyle_close.png", 160, 140, box_steps("gold", False, []))
    tool_picture(TOOLS + "/eyeStyle_open.png", 160, 140, box_steps("gold", True, lash))
    for i, colour in enumerate(face.BLUSH_MATTE, 1):
        tool_picture(TOOLS + "/blusherMatte_%02d.png" % i, 110, 110, pan_steps(colour, False))
    for i, colour in enumerate(face.BLUSH_BLINK, 1):
        tool_picture(TOOLS + "/blusherBlink_%02d.png" % i, 110, 110, pan_steps(colour, True))
    tool_picture(TOOLS + "/blushBrush.png", 40, 170, slim_brush_steps("pink.light", 40, 170))
    for i, colour in enumerate(face.LIPS_MATTE, 1):
        tool_picture(TOOLS + "/lipMatte_%02d.png" % i, 50, 200, lipstick_steps(colour, False))
    for i, colour in enumerate(face.LIPS_BLINK, 1):
        tool_picture(TOOLS + "/lipBlink_%02d.png" % i, 50, 200, lipstick_steps(colour, True))
    book = ["star at=80,70 r=28 fill=gold outline=3", "heart at=112,46 r=14 fill=pink outline=2"]
    tool_picture(TOOLS + "/pasteBox_close.png", 160, 140, box_steps("lilac", False, []))
    tool_picture(TOOLS + "/pasteBox_open.png", 160, 140, box_steps("lilac", True, book))
    paste_colours = ["ffd166", "ff6fa8", "9fd6ff", "9ee6c9", "c9a7ff"]
    for i, colour in enumerate(paste_colours, 1):
        tool_picture(TOOLS + "/pasteBrush%02d.png" % i, 120, 110, sticker_wand_steps(colour))
    tool_picture(TOOLS + "/hair.png", 150, 150,
            ["union fill=hair.zuli from=hair.zuli.light to=hair.zuli.dark shadow outline=4",
             "  disc at=75,80 r=55", "  ellipse at=75,40 radii=60,30",
             "strand points=40,60,60,100,100,120 width=6,2 fill=hair.zuli.light"])
    tool_picture(TOOLS + "/hairShadow.png", 130, 40, shadow_steps(130, 40))
    tool_picture(TOOLS + "/hairdyeBottle.png", 120, 180,
            ["roundrect at=60,100 size=90,140 r=30 fill=pink from=pink.light to=pink.deep gloss=0.5 shadow outline=4",
             "roundrect at=60,22 size=30,30 r=6 fill=white outline=3",
             "drop at=60,100 r=22 fill=gold outline=2"])
    tool_picture(TOOLS + "/hairdyeBottleShadow.png", 110, 40, shadow_steps(110, 40))
    picture(TOOLS + "/shelf.png", PAGE_W, PAGE_H,
            ["roundrect at=384,112 size=740,196 r=40 fill=cream from=white to=cream.deep outline=6 "
             "line=pink shadow pattern=hearts pattern.colour=pink.light pattern.size=50 pattern.alpha=0.25"])
    picture(TOOLS + "/slide_bar.png", 130, 580,
            ["roundrect at=65,288 size=108,550 r=40 fill=cream from=white to=cream.deep outline=5 line=pink shadow"])
    picture(TOOLS + "/slide_bar_small.png", 40, 200,
            ["roundrect at=20,99 size=28,176 r=15 fill=pink.light outline=3 line=pink"])
    picture(M + "/00_bg/bg.png", 768, 1363,
            ["gradient top=lilac bottom=pink.light",
             "glow at=384,520 r=520 colour=cream alpha=0.8",
             "scatter shape=heart count=26 seed=4 r=10,22 fill=pink.light,white area=20,20,728,1323 flat alpha=0.35"])
    tool_picture(TOOLS + "/undo.png", 100, 100,
            ["disc at=50,50 r=42 fill=mint from=mint to=mint.deep outline=5 gloss=0.4 shadow",
             "strand points=68,36,72,66,40,68 width=9,9 fill=white outline=0",
             "star at=34,68 r=14 points=3 inner=0.5 fill=white outline=0 angle=-90"])
    paint_thumbnails()


def paint_thumbnails():
    def thumbs(folder, looks):
        for i, steps in enumerate(looks, 1):
            picture("%s/%s/0%02d.png" % (M, folder, i), 80, 100, card(steps))

    thumbs("04_eye/03_thumb", [["disc at=40,50 r=26 fill=white outline=3 line=ink",
                                "disc at=40,50 r=16 fill=%s gradient=radial gloss=0.5 outline=2" % c(col)]
                               for col in face.EYE_IRIS])
    thumbs("05_eyeBrow/06_thumb", [["strand points=14,56,40,40,66,52 width=12,3 fill=%s" % c(col)]
                                   for col in face.BROWS])
    thumbs("06_eyeLiner/05_thumb", [["strand points=12,58,40,42,70,40 width=3,7 fill=%s" % c(col)]
                                    for col in face.LINERS])
    thumbs("07_eyeShadow/05_thumb", [["ellipse at=40,50 radii=28,18 fill=%s gradient=radial outline=2" % c(col)]
                                     for col in face.EYESHADOWS])
    thumbs("08_mascara/06_thumb", [["strand points=%d,46,%d,70 width=4,1 fill=%s" % (20 + 10 * k, 14 + 13 * k, c(col))
                                    for k in range(5)] for col in face.MASCARA_COLOURS])
    thumbs("08_mascara/09_styleThumb", [["strand points=%d,44,%d,%d width=4,1 fill=lash.zuli" %
                                         (22 + 9 * k, 16 + 12 * k, 66 + 4 * style) for k in range(5)]
                                        for style in range(4)])
    thumbs("14_paste/06_thumb", [["star at=40,50 r=24 fill=%s gradient=radial gloss=0.4 outline=3" % c(col)]
                                 for col in ["ffd166", "ff6fa8", "9fd6ff", "9ee6c9", "c9a7ff"]])
    thumbs("15_hair/04_thumb", [["union fill=hair.zuli from=hair.zuli.light to=hair.zuli.dark outline=3",
                                 "  disc at=40,46 r=24", "  ellipse at=40,%d radii=%d,16" % (64 + 4 * k, 18 + 6 * k)]
                                for k in range(3)])
    dyes = ["ff6fa8", "c9a7ff"]
    for hair in range(1, 4):
        for k, col in enumerate(dyes, 1):
            picture("%s/15_hair/07_color/hairStyle0%02d_%03d.png" % (M, hair, k), 80, 100,
                    card(["drop at=40,50 r=24 fill=%s gradient=radial gloss=0.4 outline=3" % c(col)]))


# --- the scene document ---------------------------------------------------------------------

def tool(kind, name, file, x, y, tip=None, user="", indent="    ", extra=""):
    line = "%s%s %s file=%s pos=%d,%d" % (indent, kind, name, file, x, y)
    if user:
        line += " userdata=" + user
    layout.append(line + extra)
    if tip is not None:
        # The tip is given where the recipe draws it.
        x, y = node_point(file, *tip)
        layout.append("%s  node draw pos=%d,%d" % (indent, x, y))


def cotton(mode, x=70):
    tool("sprite", "cottonShadow", TOOLS + "/cottonShadow.png", x + 40, 66)
    tool("sprite", "cleanBottle", TOOLS + "/cleanBottle.png", x, 125)
    tool("sprite", "cotton", TOOLS + "/cotton.png", x + 40, 100, (45, 45), mode)


def page(name):
    layout.append("")
    layout.append("document game/json/makeup/%s.json size=%d,%d type=layer" % (name, PAGE_W, PAGE_H))
    layout.append("  sprite shelf file=%s/shelf.png pos=384,125" % TOOLS)


def indent_page(lines_from):
    # Page documents hold their tools at the top level.
    for i in range(lines_from, len(layout)):
        if layout[i].startswith("    "):
            layout[i] = layout[i][2:]


def write_pages():
    start = len(layout)
    page("page01")
    cotton("clean:foundation:powder")
    tool("sprite", "foundationBox_close", TOOLS + "/foundationBox_close.png", 300, 110)
    tool("sprite", "foundationBox_open", TOOLS + "/foundationBox_open.png", 300, 110, extra=" visible=false")
    tool("sprite", "sponge", TOOLS + "/sponge.png", 300, 120, (50, 60), "foundation")
    tool("sprite", "powderBox_close", TOOLS + "/powderBox_close.png", 530, 110)
    tool("sprite", "powderBox_open", TOOLS + "/powderBox_open.png", 530, 110, extra=" visible=false")
    tool("sprite", "powderBrush", TOOLS + "/powderBrush.png", 650, 130, (40, 40), "powder")

    page("page02")
    cotton("clean:eyebrow")
    tool("sprite", "eyeBox_close", TOOLS + "/eyeBox_close.png", 320, 115, user="eye")
    tool("sprite", "eyeBox_open", TOOLS + "/eyeBox_open.png", 320, 115, user="eye", extra=" visible=false")
    tool("sprite", "eyeBrowBox_close", TOOLS + "/eyeBrowBox_close.png", 540, 115)
    tool("sprite", "eyeBrowBox_open", TOOLS + "/eyeBrowBox_open.png", 540, 115, extra=" visible=false")
    tool("sprite", "eyeBrowBrush", TOOLS + "/eyeBrowBrush01.png", 660, 125, (20, 10), "eyebrow")

    page("page03")
    cotton("clean:eyeliner:eyeshadow")
    tool("sprite", "eyeShadowBox_close", TOOLS + "/eyeShadowBox_close.png", 320, 115)
    tool("sprite", "eyeShadowBox_open", TOOLS + "/eyeShadowBox_open.png", 320, 115, extra=" visible=false")
    tool("sprite", "eyeShadowBrush", TOOLS + "/eyeShadowBrush01.png", 320, 200, (120, 20), "eyeshadow")
    tool("sprite", "eyeLinerBox", TOOLS + "/eyeLinerBox.png", 580, 90)
    tool("sprite", "brush", TOOLS + "/eyeLiner01.png", 580, 150, (12, 4), "eyeliner")

    page("page04")
    cotton("clean:mascara")
    for k in range(1, 5):
        x = 250 + 130 * (k - 1)
        tool("sprite", "brushShadow_%02d" % k, TOOLS + "/brushShadow.png", x, 22)
        tool("sprite", "mascaraBox_%02d" % k, TOOLS + "/mascaraBox_%02d.png" % k, x + 36, 115)
        tool("sprite", "brush_%02d" % k, TOOLS + "/mascaraBox%02dSign01.png" % k, x, 120, (28, 16), "mascara")

    page("page11")
    cotton("clean:eyeStyle")
    tool("sprite", "eyeStyle_close", TOOLS + "/eyeStyle_close.png", 450, 115, user="eyeStyle")
    tool("sprite", "eyeStyle_open", TOOLS + "/eyeStyle_open.png", 450, 115, user="eyeStyle", extra=" visible=false")

    for name, pans in (("page05", "blusherMatte"), ("page06", "blusherBlink")):
        page(name)
        cotton("clean:blusherMatte:blusherBlink")
        for k in range(1, 6):
            x = 230 + 112 * (k - 1)
            tool("sprite", "%s_%02d" % (pans, k), TOOLS + "/%s_%02d.png" % (pans, k), x, 80)
            tool("sprite", "brush_%02d" % k, TOOLS + "/blushBrush.png", x + 30, 150, (20, 10), pans)

    for name, stick, picture_name, mode in (("page07", "blusherBlink", "lipMatte", "lipMatte"),
                                            ("page08", "lipBlink", "lipBlink", "lipBlink")):
        page(name)
        cotton("clean:lipMatte:lipBlink")
        for k in range(1, 8):
            tool("sprite", "%s_%02d" % (stick, k), TOOLS + "/%s_%02d.png" % (picture_name, k),
                 230 + 76 * (k - 1), 115, (25, 22), mode)

    page("page09")
    cotton("clean:paste")
    tool("sprite", "pasteBox_close", TOOLS + "/pasteBox_close.png", 380, 115)
    tool("sprite", "pasteBox_open", TOOLS + "/pasteBox_open.png", 380, 115, extra=" visible=false")
    tool("sprite", "pasteBrush", TOOLS + "/pasteBrush01.png", 560, 120, (60, 34), "paste")

    page("page10")
    tool("sprite", "hairShadow", TOOLS + "/hairShadow.png", 250, 40)
    tool("sprite", "hair", TOOLS + "/hair.png", 250, 120, user="hair")
    tool("sprite", "hairdyeBottleShadow", TOOLS + "/hairdyeBottleShadow.png", 520, 40)
    tool("sprite", "hairdyeBottle", TOOLS + "/hairdyeBottle.png", 520, 125, user="haircolor")
    indent_page(start)


PAGES = ["page01", "page02", "page03", "page04", "page11", "page05", "page06", "page07",
         "page08", "page09", "page10"]


def write_scene():
    layout.append("document game/json/02_makeup.json size=768,1363 type=layer")
    layout.append("  sprite bg file=%s/00_bg/bg.png pos=384,681.5" % M)
    layout.append("  project girl file=game/json/face/makeupGirl.json pos=4,0")
    layout.append("  layer scroll_layer pos=0,0 size=%d,%d" % (PAGE_W, PAGE_H))
    layout.append("    pages scroll pos=0,0 size=%d,%d direction=horizontal" % (PAGE_W, PAGE_H))
    for i, name in enumerate(PAGES):
        layout.append("      project %s file=game/json/makeup/%s.json pos=%d,0" % (name, name, i * PAGE_W))
    layout.append("  layer scroll_thumb_layer pos=630,400 size=130,580")
    layout.append("    sprite slide_bar file=%s/slide_bar.png pos=65,290 visible=false" % TOOLS)
    layout.append("    sprite slide_bar_small file=%s/slide_bar_small.png pos=110,290" % TOOLS)


paint_pictures()
write_scene()
write_pages()
with open(os.path.join(HERE, "makeup.recipe"), "w") as out:
    out.write("\n".join(recipe) + "\n")
with open(os.path.join(HERE, "makeup.layout"), "w") as out:
    out.write("\n".join(layout) + "\n")
