#!/usr/bin/python3
"""Draws every picture Quorvelant shows, and its application icons.

Produces, in the output folder (default: the folder holding this script):
  arrows.png, arrowsNext.png, arrowsPrev.png, arrowsUp.png, arrowsDown.png
      the 48x48 arrow pad, plain and with one arrow lit;
  calendarSmall.gif, colorPalette.png, paypal.gif   button icons;
  bioGraph.png, torvi05.png                          the two 317x238 illustrations;
  icons/hicolor/<N>x<N>/apps/org.example.Quorvelant.png  (N = 16 ... 256)
  icons/hicolor/scalable/apps/org.example.Quorvelant.svg

Run:  /usr/bin/python3 Resources/draw_pictures.py [OUTPUT_FOLDER]
Needs Pillow (Debian: python3-pil) and the DejaVu fonts. Everything is drawn at
four times the final size and scaled down, and the output is the same on every
run (the only random numbers come from a fixed seed).
"""

import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

S = 4  # supersampling factor
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
APP_ID = "org.example.Quorvelant"

CURVE_RED = (246, 97, 81)
CURVE_GREEN = (87, 227, 137)
CURVE_BLUE = (98, 160, 234)
ACCENT = (53, 132, 228)
MATTE = (239, 239, 239)  # what half-transparent GIF edges are blended onto


# ---------------------------------------------------------------- helpers

def font(name, px):
    return ImageFont.truetype(os.path.join(FONT_DIR, name), px)


def big(w, h):
    """A transparent canvas at supersampled size for a w x h picture."""
    return Image.new("RGBA", (w * S, h * S), (0, 0, 0, 0))


def shrink(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def sc(*values):
    """Scales picture coordinates to canvas coordinates."""
    return [v * S for v in values]


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def vgradient(size, stops):
    """An RGBA image filled with a top-to-bottom gradient through (pos, colour) stops."""
    w, h = size
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                c = lerp(c0, c1, (t - p0) / max(1e-9, p1 - p0))
                break
        else:
            c = stops[-1][1] if t > stops[-1][0] else stops[0][1]
        if len(c) == 3:
            c = c + (255,)
        col.putpixel((0, y), c)
    return col.resize((w, h), Image.NEAREST)


def radial(size, centre, radius, inner, outer):
    """An RGBA image with a radial blend from inner (at centre) to outer (at radius)."""
    w, h = size
    small = Image.new("RGBA", (max(1, w // 8), max(1, h // 8)))
    cx, cy = centre[0] / 8, centre[1] / 8
    r = radius / 8
    inner = inner + (255,) if len(inner) == 3 else inner
    outer = outer + (255,) if len(outer) == 3 else outer
    for y in range(small.height):
        for x in range(small.width):
            t = min(1.0, math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r)
            small.putpixel((x, y), lerp(inner, outer, t * t * (3 - 2 * t)))
    return small.resize((w, h), Image.BICUBIC)


def rounded_mask(size, box, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle(box, radius, fill=255)
    return m


def fill_masked(dst, src, mask):
    """Composites src onto dst through mask (both full-size)."""
    layer = src.copy()
    layer.putalpha(ImageChops.multiply(src.getchannel("A"), mask))
    dst.alpha_composite(layer)


def glow(dst, draw_fn, colour, blur, strength=1.0):
    """Draws a blurred, coloured halo of whatever draw_fn paints onto a mask."""
    m = Image.new("L", dst.size, 0)
    draw_fn(ImageDraw.Draw(m))
    m = m.filter(ImageFilter.GaussianBlur(blur))
    if strength != 1.0:
        m = m.point(lambda v: min(255, round(v * strength)))
    layer = Image.new("RGBA", dst.size, colour + (255,))
    layer.putalpha(m)
    dst.alpha_composite(layer)


class over:
    """Context manager: a Draw on a clear layer that is blended onto img on exit.

    ImageDraw writes RGBA values straight into an RGBA image without blending,
    so anything half-transparent is drawn through one of these."""

    def __init__(self, img):
        self.img = img

    def __enter__(self):
        self.layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        return ImageDraw.Draw(self.layer)

    def __exit__(self, *exc):
        self.img.alpha_composite(self.layer)
        return False


def polyline(draw, pts, colour, width):
    """A smooth stroked polyline with round joins and round caps."""
    draw.line(pts, fill=colour, width=round(width), joint="curve")
    r = width / 2
    for x, y in (pts[0], pts[-1]):
        draw.ellipse((x - r, y - r, x + r, y + r), fill=colour)


def save_png(img, path):
    img.save(path, "PNG", optimize=True)


def save_gif(img, path, matte=MATTE):
    """Saves an RGBA picture as a GIF: half-covered pixels are blended onto the
    matte colour, nearly clear ones become the transparent index 255."""
    alpha = img.getchannel("A")
    flat = Image.new("RGBA", img.size, matte + (255,))
    flat.alpha_composite(img)
    pal = flat.convert("RGB").quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                                       dither=Image.Dither.NONE)
    palette = pal.getpalette()[:765]
    palette += [0] * (765 - len(palette)) + list(matte)
    pal.putpalette(palette)
    clear = alpha.point(lambda v: 255 if v < 100 else 0)
    pal.paste(255, mask=clear)
    pal.save(path, "GIF", transparency=255, optimize=False)


# ---------------------------------------------------------------- arrow pad

PAD = 48
# Where each arrow sits (centre in pad pixels, direction). The program tests
# clicks against these areas: right x 32..47 y 19..34, left x 0..17 y 19..33,
# up x 18..33 y 0..19, down x 18..33 y 32..47.
ARROWS = {
    "right": ((40.0, 27.0), (1, 0)),
    "left": ((9.0, 26.5), (-1, 0)),
    "up": ((26.0, 10.0), (0, -1)),
    "down": ((26.0, 40.0), (0, 1)),
}


def triangle(centre, direction, length=6.6, half_base=5.0):
    """Corners of an arrow triangle (canvas coordinates), centred on its box."""
    cx, cy = centre
    dx, dy = direction
    px, py = -dy, dx  # perpendicular
    tip = (cx + dx * length / 2, cy + dy * length / 2)
    b1 = (cx - dx * length / 2 + px * half_base, cy - dy * length / 2 + py * half_base)
    b2 = (cx - dx * length / 2 - px * half_base, cy - dy * length / 2 - py * half_base)
    return [(x * S, y * S) for x, y in (tip, b1, b2)]


def draw_triangle(draw, pts, colour, round_px=1.0):
    draw.polygon(pts, fill=colour)
    draw.line(pts + pts[:2], fill=colour, width=round(round_px * S), joint="curve")


def arrow_pad(lit=None):
    size = (PAD * S, PAD * S)
    img = big(PAD, PAD)
    box = (0.5 * S, 0.5 * S, (PAD - 0.5) * S - 1, (PAD - 0.5) * S - 1)
    radius = 10 * S

    # Border, then the face inset by one pixel.
    border = vgradient(size, [(0, (178, 177, 174)), (1, (150, 148, 145))])
    fill_masked(img, border, rounded_mask(size, box, radius))
    inner = (box[0] + S, box[1] + S, box[2] - S, box[3] - S)
    face = vgradient(size, [(0, (252, 252, 251)), (0.55, (236, 235, 233)),
                            (1, (218, 217, 214))])
    fill_masked(img, face, rounded_mask(size, inner, radius - S))
    # A faint white rim along the upper part of the face.
    rim = Image.new("L", size, 0)
    ImageDraw.Draw(rim).rounded_rectangle(inner, radius - S, outline=200, width=S)
    fade = vgradient(size, [(0, (255,) * 4), (0.5, (0,) * 4), (1, (0,) * 4)]).getchannel("R")
    white = Image.new("RGBA", size, (255, 255, 255, 255))
    white.putalpha(ImageChops.multiply(rim, fade))
    img.alpha_composite(white)

    # A shallow dimple in the middle, where the thumb would rest: darker at
    # its top, lighter at its bottom.
    cx, cy, r = 25.0 * S, 26.0 * S, 4.2 * S
    dm = Image.new("L", size, 0)
    ImageDraw.Draw(dm).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    shade = vgradient((size[0], round(2 * r)), [(0, (206, 205, 202)), (1, (247, 247, 246))])
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    layer.paste(shade, (0, round(cy - r)))
    fill_masked(img, layer, dm)

    for name, (centre, direction) in ARROWS.items():
        pts = triangle(centre, direction)
        if name != lit:
            # Engraved look: a white edge just below, then the grey arrow.
            with over(img) as d:
                draw_triangle(d, [(x, y + 0.8 * S) for x, y in pts], (255, 255, 255, 230))
            draw_triangle(ImageDraw.Draw(img), pts, (119, 118, 123, 255))
            continue
        glow(img, lambda g: draw_triangle(g, pts, 255, 2.6), ACCENT, 2.2 * S, 1.1)
        draw_triangle(ImageDraw.Draw(img), pts, ACCENT + (255,))
        # Lighter towards the top of the arrow, for a little depth.
        shape = Image.new("L", size, 0)
        draw_triangle(ImageDraw.Draw(shape), pts, 255)
        top = min(p[1] for p in pts) / size[1]
        bottom = max(p[1] for p in pts) / size[1]
        band = vgradient(size, [(0, (0,) * 4), (top, (120,) * 4),
                                (bottom, (0,) * 4), (1, (0,) * 4)]).getchannel("R")
        light = Image.new("RGBA", size, (153, 193, 241, 255))
        light.putalpha(ImageChops.multiply(shape, band))
        img.alpha_composite(light)
    return shrink(img, PAD, PAD)


# ---------------------------------------------------------------- small icons

def calendar_small():
    # Laid out on whole pixels so the tiny icon stays crisp.
    w, h = 18, 16
    img = big(w, h)
    d = ImageDraw.Draw(img)

    def px(x0, y0, x1, y1, colour):  # inclusive pixel rectangle
        d.rectangle((x0 * S, y0 * S, (x1 + 1) * S - 1, (y1 + 1) * S - 1), fill=colour)

    # Page with a grey edge, red header band across its top.
    d.rounded_rectangle((0, 2 * S, w * S - 1, h * S - 1), 1.5 * S, fill=(119, 118, 123, 255))
    px(1, 5, 16, 14, (255, 255, 255, 255))
    d.rounded_rectangle((0, 2 * S, w * S - 1, 5 * S - 1), 1.5 * S, fill=(192, 28, 40, 255))
    px(0, 4, 17, 4, (192, 28, 40, 255))
    px(1, 3, 16, 3, (237, 51, 59, 255))
    # Two binder rings.
    for x in (4, 13):
        d.rounded_rectangle((x * S, 0, (x + 1) * S - 1, 4 * S - 1), S // 2,
                            fill=(61, 56, 70, 255))
    # Day squares: five columns by three rows, one of them marked.
    for row in range(3):
        for col in range(5):
            x, y = 2 + col * 3, 6 + row * 3
            colour = (224, 27, 36, 255) if (row, col) == (1, 3) else (154, 153, 150, 255)
            px(x, y, x + 1, y + 1, colour)
    return shrink(img, w, h)


def color_palette():
    n = 40
    img = big(n, n)
    size = img.size
    # Palette shape: a wide ellipse with a bite out of its lower right edge.
    shape = Image.new("L", size, 0)
    sd = ImageDraw.Draw(shape)
    sd.ellipse(sc(2, 5, 38, 36), fill=255)
    sd.ellipse(sc(25, 25, 41, 41), fill=0)                 # the notch
    sd.ellipse(sc(26.5, 20.5, 33, 27), fill=0)             # the thumb hole
    shape = shape.filter(ImageFilter.GaussianBlur(0.3 * S))
    # Shadow.
    sh = Image.new("RGBA", size, (0, 0, 0, 255))
    sh.putalpha(ImageChops.offset(shape, 0, S).filter(ImageFilter.GaussianBlur(0.8 * S))
                .point(lambda v: v * 90 // 255))
    img.alpha_composite(sh)
    # Edge, then a lighter wood face inside it.
    edge = Image.new("RGBA", size, (153, 105, 58, 255))
    edge.putalpha(shape)
    img.alpha_composite(edge)
    inner = shape.filter(ImageFilter.MinFilter(2 * S - 1))
    wood = vgradient(size, [(0, (246, 211, 160)), (1, (214, 160, 100))])
    fill_masked(img, wood, inner)
    blobs = [((10, 13.5), 3.6, (224, 27, 36)), ((19, 10.5), 3.6, (46, 194, 126)),
             ((28.5, 12.5), 3.4, (28, 113, 216)), ((9.5, 23.5), 3.6, (246, 211, 45)),
             ((18, 28), 3.4, (255, 255, 255))]
    for (x, y), r, colour in blobs:
        # A little shadow, the paint, then a glint.
        with over(img) as o:
            o.ellipse(sc(x - r, y - r + 0.5, x + r, y + r + 0.5), fill=(110, 70, 35, 110))
        ImageDraw.Draw(img).ellipse(sc(x - r, y - r, x + r, y + r), fill=colour + (255,))
        with over(img) as o:
            o.ellipse(sc(x - r * 0.55, y - r * 0.6, x - r * 0.05, y - r * 0.15),
                      fill=(255, 255, 255, 150))
    return shrink(img, n, n)


def heart(draw, cx, cy, r, colour):
    """A heart of half-width about 2r, centred near (cx, cy) (canvas coordinates)."""
    draw.ellipse((cx - 2 * r, cy - r * 1.6, cx, cy + r * 0.4), fill=colour)
    draw.ellipse((cx, cy - r * 1.6, cx + 2 * r, cy + r * 0.4), fill=colour)
    draw.polygon([(cx - 1.93 * r, cy - 0.25 * r), (cx + 1.93 * r, cy - 0.25 * r),
                  (cx, cy + 1.9 * r)], fill=colour)


def donate_button():
    w, h = 190, 44
    img = big(w, h)
    size = img.size
    box = sc(1, 1, w - 1, h - 2)
    radius = (h - 3) / 2 * S
    # Shadow under the button.
    glow(img, lambda g: g.rounded_rectangle(sc(2, 2.5, w - 2, h - 0.5), radius, fill=110),
         (80, 50, 0), 0.8 * S)
    border = vgradient(size, [(0, (229, 165, 10)), (1, (198, 111, 0))])
    fill_masked(img, border, rounded_mask(size, box, radius))
    inner = (box[0] + 1.2 * S, box[1] + 1.2 * S, box[2] - 1.2 * S, box[3] - 1.2 * S)
    face = vgradient(size, [(0, (255, 236, 150)), (0.45, (255, 209, 84)),
                            (1, (252, 160, 48))])
    fill_masked(img, face, rounded_mask(size, inner, radius - 1.2 * S))
    # Glossy upper half.
    gloss = Image.new("RGBA", size, (255, 255, 255, 255))
    gm = rounded_mask(size, (inner[0] + 3 * S, inner[1] + S, inner[2] - 3 * S,
                             inner[1] + (inner[3] - inner[1]) * 0.48), radius * 0.8)
    gm = ImageChops.multiply(gm, vgradient(size, [(0, (150,) * 4), (0.5, (0,) * 4),
                                                  (1, (0,) * 4)]).getchannel("R"))
    gloss.putalpha(gm)
    img.alpha_composite(gloss)

    d = ImageDraw.Draw(img)
    f = font("DejaVuSans-Bold.ttf", 22 * S)
    text = "Donate"
    l, t, r, b = d.textbbox((0, 0), text, font=f)
    heart_w = 17 * S
    gap = 8 * S
    total = heart_w + gap + (r - l)
    x0 = (size[0] - total) / 2
    cy = (box[1] + box[3]) / 2
    # Heart with a small highlight.
    hx, hy, hr = x0 + heart_w / 2, cy - 0.3 * S, 4.4 * S
    with over(img) as o:
        heart(o, hx, hy + 0.7 * S, hr, (120, 20, 30, 90))
    d = ImageDraw.Draw(img)
    heart(d, hx, hy, hr, (214, 36, 56, 255))
    with over(img) as o:
        o.ellipse((hx - 1.6 * hr, hy - 1.2 * hr, hx - 0.9 * hr, hy - 0.55 * hr),
                  fill=(255, 255, 255, 170))
    tx = x0 + heart_w + gap - l
    ty = cy - (t + b) / 2
    with over(img) as o:  # a light edge under the letters
        o.text((tx, ty + 1 * S), text, font=f, fill=(255, 246, 210, 200))
    ImageDraw.Draw(img).text((tx, ty), text, font=f, fill=(16, 42, 94, 255))
    return shrink(img, w, h)


# ---------------------------------------------------------------- illustrations

PERIODS = ((23, CURVE_RED), (28, CURVE_GREEN), (33, CURVE_BLUE))
AGE_DAYS = 11509  # days lived at the chart's first day; picks pleasant phases


def bio_graph():
    w, h = 317, 238
    size = (w * S, h * S)
    img = vgradient(size, [(0, (36, 38, 52)), (1, (17, 18, 26))])
    img.alpha_composite(radial(size, (w * S * 0.5, h * S * 0.45), w * S * 0.7,
                               (48, 52, 72, 90), (0, 0, 0, 0)))
    left, right, top, bottom = 14, w - 14, 34, h - 24
    days = 31
    step = (right - left) / days
    mid = (top + bottom) / 2
    amp = (bottom - top) / 2 - 6
    # Panel behind the chart; weekends a little darker.
    with over(img) as o:
        o.rounded_rectangle(sc(left - 4, top - 4, right + 4, bottom + 4), 5 * S,
                            fill=(12, 13, 19, 150), outline=(70, 74, 92, 255), width=S)
    with over(img) as o:
        for i in range(days):
            if i % 7 in (5, 6):
                o.rectangle(sc(left + i * step, top, left + (i + 1) * step, bottom),
                            fill=(0, 0, 0, 70))
    d = ImageDraw.Draw(img)
    for i in range(days + 1):
        x = (left + i * step) * S
        strong = i % 7 == 0
        d.line((x, top * S, x, bottom * S), fill=(88, 92, 110, 255) if strong
               else (56, 59, 74, 255), width=S if strong else max(1, S // 2 + 1))
    for frac in (-1, -0.5, 0.5, 1):
        y = (mid - frac * amp) * S
        d.line((left * S, y, right * S, y), fill=(56, 59, 74, 255), width=S // 2 + 1)
    d.line((left * S, mid * S, right * S, mid * S), fill=(140, 144, 164, 255), width=S)

    # "Today" marker.
    today = 12
    tx = left + (today + 0.5) * step
    with over(img) as o:
        o.rectangle(sc(left + today * step, top, left + (today + 1) * step, bottom),
                    fill=(255, 255, 255, 34))

    curves = []
    for period, colour in PERIODS:
        pts = []
        n = 400
        for k in range(n + 1):
            t = k / n * days
            v = math.sin(2 * math.pi * (AGE_DAYS + t) / period)
            pts.append(((left + t * step) * S, (mid - v * amp) * S))
        curves.append((pts, colour, period))
    for pts, colour, _ in curves:
        glow(img, lambda g, p=pts: polyline(g, p, 255, 3.2 * S), colour, 2.5 * S, 0.55)
    d = ImageDraw.Draw(img)
    for pts, colour, _ in curves:
        polyline(d, pts, colour + (255,), 2.0 * S)
    # Dots where the curves meet the "today" column.
    for period, colour in PERIODS:
        v = math.sin(2 * math.pi * (AGE_DAYS + today + 0.5) / period)
        x, y = tx * S, (mid - v * amp) * S
        r = 2.6 * S
        d.ellipse((x - r, y - r, x + r, y + r), fill=(17, 18, 26, 255),
                  outline=colour + (255,), width=round(1.3 * S))

    # Title and legend.
    title = font("DejaVuSans-Bold.ttf", 12 * S)
    d.text((left * S - 2 * S, 9 * S), "Quorvelant", font=title, fill=(236, 236, 242, 255))
    small = font("DejaVuSans.ttf", 8 * S)
    x = right * S
    for period, colour in reversed(PERIODS):
        label = str(period)
        lw = d.textlength(label, font=small)
        x -= lw
        d.text((x, 12 * S), label, font=small, fill=(200, 202, 214, 255))
        x -= 4 * S
        polyline(d, [(x - 10 * S, 17 * S), (x, 17 * S)], colour + (255,), 2.2 * S)
        x -= 18 * S
    # Day numbers under the grid.
    for i in range(days):
        if i == 0 or (i + 1) % 5 == 0:
            label = str(i + 1)
            lw = d.textlength(label, font=small)
            d.text(((left + (i + 0.5) * step) * S - lw / 2, (bottom + 7) * S), label,
                   font=small, fill=(150, 154, 172, 255))
    return shrink(img, w, h)


def orbits():
    w, h = 317, 238
    size = (w * S, h * S)
    img = vgradient(size, [(0, (6, 11, 34)), (0.6, (14, 30, 72)), (1, (28, 52, 104))])
    cx, cy = w * 0.5, h * 0.54
    img.alpha_composite(radial(size, (cx * S, cy * S), 150 * S,
                               (70, 100, 170, 110), (0, 0, 0, 0)))

    # Stars, always the same ones.
    rnd = random.Random(5)
    with over(img) as o:
        for _ in range(90):
            x, y = rnd.uniform(2, w - 2), rnd.uniform(2, h - 2)
            r = rnd.choice((0.35, 0.45, 0.55, 0.7, 0.9))
            a = rnd.randint(120, 255)
            tint = rnd.choice(((255, 255, 255), (220, 230, 255), (255, 240, 210)))
            o.ellipse(sc(x - r, y - r, x + r, y + r), fill=tint + (a,))
    for x, y in ((42, 30), (270, 48), (288, 196), (30, 205)):
        glow(img, lambda g, x=x, y=y: g.ellipse(sc(x - 1, y - 1, x + 1, y + 1), fill=255),
             (200, 215, 255), 1.5 * S)
        with over(img) as o:
            o.line(sc(x - 3, y, x + 3, y), fill=(230, 236, 255, 200), width=S // 2)
            o.line(sc(x, y - 3, x, y + 3), fill=(230, 236, 255, 200), width=S // 2)

    # The sun.
    glow(img, lambda g: g.ellipse(sc(cx - 9, cy - 9, cx + 9, cy + 9), fill=255),
         (255, 190, 80), 7 * S, 0.8)
    d = ImageDraw.Draw(img)
    d.ellipse(sc(cx - 5, cy - 5, cx + 5, cy + 5), fill=(255, 214, 110, 255))
    d.ellipse(sc(cx - 3.2, cy - 3.6, cx + 1.5, cy + 0.6), fill=(255, 248, 210, 255))

    # One orbit per cycle, the radius growing with the period; each planet sits
    # where its cycle stands on the same day as the chart's marked day.
    tilt = 0.44
    today = AGE_DAYS + 12.5
    for period, colour in PERIODS:
        a = (period - 23) * 5.2 + 72
        b = a * tilt
        ring = sc(cx - a, cy - b, cx + a, cy + b)
        glow(img, lambda g, ring=ring: g.ellipse(ring, outline=255, width=round(1.6 * S)),
             colour, 1.6 * S, 0.7)
        with over(img) as o:
            o.ellipse(ring, outline=colour + (200,), width=round(1.1 * S))
        ang = 2 * math.pi * (today % period) / period
        px, py = cx + a * math.cos(ang), cy + b * math.sin(ang)
        glow(img, lambda g, px=px, py=py: g.ellipse(sc(px - 5, py - 5, px + 5, py + 5),
                                                      fill=255), colour, 2.5 * S, 0.9)
        d = ImageDraw.Draw(img)
        d.ellipse(sc(px - 3.6, py - 3.6, px + 3.6, py + 3.6), fill=colour + (255,))
        with over(img) as o:
            o.ellipse(sc(px - 2.4, py - 2.6, px - 0.3, py - 0.5), fill=(255, 255, 255, 170))

    d = ImageDraw.Draw(img)
    title = font("DejaVuSans-Bold.ttf", 12 * S)
    d.text((12 * S, 9 * S), "Quorvelant", font=title, fill=(236, 238, 250, 255))
    small = font("DejaVuSans.ttf", 8 * S)
    label = "23 · 28 · 33 days"
    lw = d.textlength(label, font=small)
    d.text(((w - 12) * S - lw, (h - 18) * S), label, font=small, fill=(170, 184, 220, 255))
    return shrink(img, w, h)


# ---------------------------------------------------------------- application icon

# Icon waves in units of the icon's side (0..1): (cycles across, phase, colour).
ICON_WAVES = ((1.30, 0.00, CURVE_RED), (1.05, 0.36, CURVE_GREEN), (0.85, 0.66, CURVE_BLUE))
ICON_MARGIN = 0.0625
ICON_RADIUS = 0.19
WAVE_X0, WAVE_X1 = 0.19, 0.81
WAVE_MID, WAVE_AMP = 0.5, 0.20


def wave_points(cycles, phase, n=96, x0=WAVE_X0, x1=WAVE_X1, amp=WAVE_AMP, mid=WAVE_MID):
    pts = []
    for k in range(n + 1):
        u = k / n
        x = x0 + (x1 - x0) * u
        y = mid - amp * math.sin(2 * math.pi * (cycles * u + phase))
        pts.append((x, y))
    return pts


def app_icon(n):
    c = n * S
    size = (c, c)
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    # Tiny icons drop the margin, the grid and the glow, and stack the three
    # waves one above the other so that the colours stay apart.
    tiny = n <= 16
    m = 0 if tiny else round(ICON_MARGIN * n) * S
    box = (m, m, c - m, c - m)
    radius = ICON_RADIUS * c
    if n >= 32:
        glow(img, lambda g: g.rounded_rectangle((m, m + c * 0.012, c - m, c - m + c * 0.012),
                                                radius, fill=150), (0, 0, 0), c * 0.012)
    border = vgradient(size, [(0, (98, 104, 128)), (1, (40, 42, 54))])
    fill_masked(img, border, rounded_mask(size, box, radius))
    bw = max(S, c * 0.012)
    inner = (box[0] + bw, box[1] + bw, box[2] - bw, box[3] - bw)
    face = vgradient(size, [(0, (50, 54, 72)), (1, (20, 21, 30))])
    fill_masked(img, face, rounded_mask(size, inner, radius - bw))
    d = ImageDraw.Draw(img)
    if n >= 32:
        lw = max(S, c * 0.006)
        for i in range(1, 6):
            x = c * (WAVE_X0 + (WAVE_X1 - WAVE_X0) * i / 6)
            d.line((x, c * 0.2, x, c * 0.8), fill=(78, 82, 102, 255), width=round(lw))
        d.line((c * 0.16, c * WAVE_MID, c * 0.84, c * WAVE_MID),
               fill=(130, 134, 156, 255), width=round(lw * 1.4))
    width = 1.4 * S if tiny else max(1.6 * S, c * 0.042)
    for row, (cycles, phase, colour) in enumerate(ICON_WAVES):
        if tiny:
            wave = wave_points(cycles, phase, x0=0.16, x1=0.84, amp=0.1, mid=0.3 + 0.2 * row)
        else:
            wave = wave_points(cycles, phase)
        pts = [(x * c, y * c) for x, y in wave]
        if n >= 48:
            glow(img, lambda g, p=pts: polyline(g, p, 255, width * 1.6), colour,
                 width * 0.6, 0.35)
            d = ImageDraw.Draw(img)
        polyline(d, pts, colour + (255,), width)
    return shrink(img, n, n)


def app_icon_svg():
    """The scalable icon, written out as SVG text on a 256 unit square."""
    u = 256
    m = ICON_MARGIN * u
    r = ICON_RADIUS * u
    paths = []
    for cycles, phase, colour in ICON_WAVES:
        pts = wave_points(cycles, phase, 64)
        d = "M" + " L".join(f"{x * u:.1f},{y * u:.1f}" for x, y in pts)
        hexc = "#%02x%02x%02x" % colour
        paths.append(f'  <path d="{d}" fill="none" stroke="{hexc}" stroke-width="11" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
    grid = []
    for i in range(1, 6):
        x = u * (WAVE_X0 + (WAVE_X1 - WAVE_X0) * i / 6)
        grid.append(f'    <line x1="{x:.1f}" y1="{u * 0.2:.1f}" x2="{x:.1f}" '
                    f'y2="{u * 0.8:.1f}"/>')
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="rim" gradientUnits="userSpaceOnUse" x1="0" y1="{m:.0f}" x2="0" y2="{u - m:.0f}">
      <stop offset="0" stop-color="#626880"/>
      <stop offset="1" stop-color="#282a36"/>
    </linearGradient>
    <linearGradient id="face" gradientUnits="userSpaceOnUse" x1="0" y1="{m:.0f}" x2="0" y2="{u - m:.0f}">
      <stop offset="0" stop-color="#323648"/>
      <stop offset="1" stop-color="#14151e"/>
    </linearGradient>
  </defs>
  <rect x="{m:.0f}" y="{m:.0f}" width="{u - 2 * m:.0f}" height="{u - 2 * m:.0f}" rx="{r:.1f}" fill="url(#rim)"/>
  <rect x="{m + 3:.0f}" y="{m + 3:.0f}" width="{u - 2 * m - 6:.0f}" height="{u - 2 * m - 6:.0f}" rx="{r - 3:.1f}" fill="url(#face)"/>
  <g stroke="#4e5266" stroke-width="1.5">
{chr(10).join(grid)}
  </g>
  <line x1="{u * 0.16:.1f}" y1="{u * WAVE_MID:.1f}" x2="{u * 0.84:.1f}" y2="{u * WAVE_MID:.1f}" stroke="#82869c" stroke-width="2"/>
{chr(10).join(paths)}
</svg>
"""


# ---------------------------------------------------------------- main

def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)

    def path(name):
        return os.path.join(out, name)

    save_png(arrow_pad(), path("arrows.png"))
    for name, lit in (("arrowsNext.png", "right"), ("arrowsPrev.png", "left"),
                      ("arrowsUp.png", "up"), ("arrowsDown.png", "down")):
        save_png(arrow_pad(lit), path(name))
    save_gif(calendar_small(), path("calendarSmall.gif"))
    save_png(color_palette(), path("colorPalette.png"))
    save_gif(donate_button(), path("paypal.gif"))
    save_png(bio_graph(), path("bioGraph.png"))
    save_png(orbits(), path("torvi05.png"))

    for n in (16, 32, 48, 64, 128, 256):
        folder = os.path.join(out, "icons", "hicolor", f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        save_png(app_icon(n), os.path.join(folder, APP_ID + ".png"))
    folder = os.path.join(out, "icons", "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, APP_ID + ".svg"), "w", encoding="utf-8") as f:
        f.write(app_icon_svg())


if __name__ == "__main__":
    main()
