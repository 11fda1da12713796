#!/usr/bin/env python3
"""Draws the interface sprites (sky gradient, coin, trophy, star, glow, cloud, the player's marker,
the Statues lights, the Soccer sides' marks, the Crown Steal crown, the emotes and the six memory
pictures) into assets/textures.

Run from anywhere: python3 tools/make_ui_sprites.py. Only the standard library is used, so the
pictures can be redrawn on any machine and stay the same byte for byte.
"""
import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "textures"
SAMPLES = 4  # per axis, for smooth edges


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def hex_color(text, alpha=1.0):
    return (int(text[1:3], 16) / 255, int(text[3:5], 16) / 255, int(text[5:7], 16) / 255, alpha)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def render(width, height, shade):
    """shade(u, v) gives (r, g, b, a) or None at a point in 0..1 (v down); samples are averaged."""
    pixels = []
    for y in range(height):
        for x in range(width):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade((x + (sx + 0.5) / SAMPLES) / width, (y + (sy + 0.5) / SAMPLES) / height)
                    if c:
                        r += c[0] * c[3]
                        g += c[1] * c[3]
                        b += c[2] * c[3]
                        a += c[3]
            n = SAMPLES * SAMPLES
            if a > 0:
                pixels += [round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a / n * 255)]
            else:
                pixels += [255, 255, 255, 0]
    return pixels


def layered(*layers):
    """The topmost layer whose shape holds the point paints it."""
    def shade(u, v):
        for inside, color in reversed(layers):
            if inside(u, v):
                return color(u, v) if callable(color) else color
        return None
    return shade


def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def rounded_box(x0, y0, x1, y1, radius):
    def inside(u, v):
        qx = max(x0 + radius - u, 0, u - (x1 - radius))
        qy = max(y0 + radius - v, 0, v - (y1 - radius))
        return qx * qx + qy * qy <= radius * radius and x0 <= u <= x1 and y0 <= v <= y1
    return inside


def polygon(corners):
    def inside(u, v):
        hit = False
        for i in range(len(corners)):
            (x0, y0), (x1, y1) = corners[i], corners[i - 1]
            if (y0 > v) != (y1 > v) and u < (x1 - x0) * (v - y0) / (y1 - y0) + x0:
                hit = not hit
        return hit
    return inside


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        angle = -math.pi / 2 + i * math.pi / points
        radius = outer if i % 2 == 0 else inner
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(corners)


def union(*shapes):
    return lambda u, v: any(shape(u, v) for shape in shapes)


def sky_gradient():
    top, middle, bottom = hex_color("#6CC0FF"), hex_color("#BFE6FF"), hex_color("#FFF2C2")

    def shade(_, v):
        return mix(top, middle, v / 0.6) if v < 0.6 else mix(middle, bottom, (v - 0.6) / 0.4)
    return 4, 256, shade


def coin():
    rim, face, light = hex_color("#E8961C"), hex_color("#FFC93C"), hex_color("#FFE58A")
    return 128, 128, layered(
        (circle(0.5, 0.5, 0.47), rim),
        (circle(0.5, 0.47, 0.42), face),
        (circle(0.5, 0.47, 0.30), rim),
        (circle(0.5, 0.47, 0.26), face),
        (rounded_box(0.45, 0.30, 0.55, 0.64, 0.04), light),
        (circle(0.34, 0.30, 0.06), hex_color("#FFFFFF", 0.8)))


def trophy():
    dark, gold, light = hex_color("#D9861A"), hex_color("#FFC93C"), hex_color("#FFE58A")
    bowl = lambda u, v: v >= 0.12 and (u - 0.5) ** 2 / 0.30 ** 2 + (v - 0.12) ** 2 / 0.46 ** 2 <= 1
    handles = lambda u, v: (0.05 <= ((abs(u - 0.5) - 0.30) ** 2 + (v - 0.30) ** 2) ** 0.5 <= 0.13
                            and abs(u - 0.5) > 0.26)
    return 128, 128, layered(
        (handles, dark),
        (box(0.43, 0.55, 0.57, 0.78), dark),
        (rounded_box(0.24, 0.76, 0.76, 0.93, 0.05), dark),
        (rounded_box(0.29, 0.79, 0.71, 0.90, 0.03), gold),
        (box(0.18, 0.08, 0.82, 0.16), dark),
        (bowl, gold),
        (lambda u, v: bowl(u, v) and u < 0.40 and v < 0.42 and u > 0.30, light),
        (star(0.55, 0.33, 0.11, 0.05), hex_color("#FFF4C2")))


def level_star():
    return 128, 128, layered(
        (star(0.5, 0.54, 0.50, 0.26), hex_color("#2F6FD6")),
        (star(0.5, 0.54, 0.40, 0.20), hex_color("#5AA8FF")),
        (star(0.46, 0.50, 0.16, 0.08), hex_color("#FFFFFF", 0.35)))


def soft_glow():
    def shade(u, v):
        d = math.hypot(u - 0.5, v - 0.5) / 0.5
        return (1, 1, 1, max(0.0, 1 - d) ** 2) if d < 1 else None
    return 128, 128, shade


def cloud():
    body = union(circle(0.30, 0.62, 0.22), circle(0.52, 0.45, 0.30), circle(0.74, 0.62, 0.20),
                 rounded_box(0.10, 0.55, 0.92, 0.84, 0.14))
    white, shadow = hex_color("#FFFFFF"), hex_color("#DDEBFA")
    return 256, 128, layered((body, lambda u, v: mix(white, shadow, max(0.0, (v - 0.55) / 0.3))))


def marker_arrow():
    """The arrow over the player's character: goal yellow in a thick dark outline, pointing down."""
    def arrow(grow):
        return polygon([(0.30 - grow, 0.04 - grow), (0.70 + grow, 0.04 - grow), (0.70 + grow, 0.40),
                        (0.92 + grow * 1.6, 0.40), (0.5, 0.96 + grow * 1.4), (0.08 - grow * 1.6, 0.40),
                        (0.30 - grow, 0.40)])
    return 128, 128, layered(
        (arrow(0.0), hex_color("#1E2A5C")),
        (arrow(-0.07), hex_color("#FFD93D")),
        (lambda u, v: arrow(-0.07)(u, v) and u < 0.44 and v < 0.50, hex_color("#FFEFA0")))


def ring_arc(cx, cy, r, width, top):
    """The half ring below (or, with top, above) the centre: a smile, a frown or a closed eye."""
    return lambda u, v: abs(math.hypot(u - cx, v - cy) - r) <= width / 2 and ((v < cy) if top else (v > cy))


def heart(cx, cy, size):
    return union(circle(cx - size * 0.5, cy, size * 0.55), circle(cx + size * 0.5, cy, size * 0.55),
                 polygon([(cx - size * 1.02, cy + size * 0.2), (cx + size * 1.02, cy + size * 0.2),
                         (cx, cy + size * 1.35)]))


INK = hex_color("#3A2A1A")
FACE, RIM = hex_color("#FFD23F"), hex_color("#E89A1C")


def face(*features, face_color=FACE, rim_color=RIM):
    """A round face with its features on top, in order."""
    def make():
        return 96, 96, layered((circle(0.5, 0.5, 0.47), rim_color), (circle(0.5, 0.47, 0.42), face_color),
                               (circle(0.38, 0.30, 0.07), hex_color("#FFFFFF", 0.45)), *features)
    return make


DOT_EYES = ((circle(0.36, 0.40, 0.055), INK), (circle(0.64, 0.40, 0.055), INK))
SMILE = (ring_arc(0.5, 0.52, 0.17, 0.05, False), INK)

def statues_light(color, light, sign):
    """The Statues watcher's signal: a lamp in a dark rim, with a white sign for those who do not
    see the colour (an arrow ahead to run, a bar to stand)."""
    return 128, 128, layered(
        (circle(0.5, 0.5, 0.48), hex_color("#1E2A5C")),
        (circle(0.5, 0.5, 0.40), hex_color(color)),
        (circle(0.40, 0.36, 0.16), hex_color(light)),
        (sign, hex_color("#FFFFFF")))


def statues_green_light():
    return statues_light("#3CC864", "#8DF0A8", polygon([(0.5, 0.22), (0.76, 0.56), (0.60, 0.56), (0.60, 0.78),
                                                       (0.40, 0.78), (0.40, 0.56), (0.24, 0.56)]))


def statues_red_light():
    return statues_light("#E8384F", "#FF8A98", rounded_box(0.22, 0.42, 0.78, 0.58, 0.05))


def soccer_mark(shape):
    """A Soccer side's shape (circle or triangle) in its colour, in a thick dark outline."""
    colors = {"circle": "#5FA8FF", "triangle": "#FF9A3D"}

    def outline(grow):
        if shape == "circle":
            return circle(0.5, 0.5, 0.40 + grow)
        return polygon([(0.5, 0.10 - grow * 2), (0.93 + grow * 1.7, 0.86 + grow), (0.07 - grow * 1.7, 0.86 + grow)])
    return lambda: (128, 128, layered((outline(0.07), hex_color("#1E2A5C")), (outline(0.0), hex_color(colors[shape]))))


def crown():
    """The Crown Steal crown: five points on a band, gold in a dark outline, a gem in the middle."""
    def shape(grow):
        return polygon([(0.08 - grow, 0.82 + grow), (0.08 - grow, 0.22 - grow), (0.29, 0.50 - grow),
                        (0.50, 0.14 - grow * 1.4), (0.71, 0.50 - grow), (0.92 + grow, 0.22 - grow),
                        (0.92 + grow, 0.82 + grow)])
    return 128, 128, layered(
        (shape(0.0), hex_color("#1E2A5C")),
        (shape(-0.06), hex_color("#FFC21A")),
        (box(0.14, 0.66, 0.86, 0.76), hex_color("#E8961C")),
        (lambda u, v: shape(-0.06)(u, v) and u < 0.40 and v < 0.60, hex_color("#FFE58A")),
        (circle(0.50, 0.58, 0.07), hex_color("#E0457B")))


SPRITES = {
    "UiSkyGradient": sky_gradient,
    # The Soccer sides' marks on the scoreboard: blue circle, orange triangle, as worn over the heads.
    "SoccerBlueCircle": soccer_mark("circle"),
    "SoccerOrangeTriangle": soccer_mark("triangle"),
    "UiCoin": coin,
    "UiTrophy": trophy,
    "UiStar": level_star,
    "UiSoftGlow": soft_glow,
    "UiCloud": cloud,
    "UiMarkerArrow": marker_arrow,
    # The emote icons, one per catalogue emote (assets/catalog/emotes.json).
    "Emoji_Laugh_00": face((ring_arc(0.36, 0.43, 0.07, 0.045, True), INK), (ring_arc(0.64, 0.43, 0.07, 0.045, True), INK),
                           (lambda u, v: v > 0.55 and math.hypot(u - 0.5, v - 0.55) < 0.22, INK),
                           (lambda u, v: v > 0.66 and math.hypot(u - 0.5, v - 0.55) < 0.19, hex_color("#FF6B7A"))),
    "Emoji_Love_01": face(SMILE, (heart(0.35, 0.37, 0.07), hex_color("#FF3D6E")),
                          (heart(0.65, 0.37, 0.07), hex_color("#FF3D6E"))),
    "Emoji_Angry_02": face((polygon([(0.24, 0.28), (0.46, 0.36), (0.45, 0.40), (0.23, 0.32)]), INK),
                           (polygon([(0.76, 0.28), (0.54, 0.36), (0.55, 0.40), (0.77, 0.32)]), INK),
                           (circle(0.37, 0.45, 0.05), INK), (circle(0.63, 0.45, 0.05), INK),
                           (ring_arc(0.5, 0.78, 0.15, 0.05, True), INK),
                           face_color=hex_color("#FF7A4A"), rim_color=hex_color("#C9401E")),
    "Emoji_Cry_03": face(*DOT_EYES, (ring_arc(0.5, 0.76, 0.14, 0.05, True), INK),
                         (union(circle(0.32, 0.60, 0.05), polygon([(0.28, 0.59), (0.36, 0.59), (0.32, 0.49)])),
                          hex_color("#4FB3FF")),
                         (union(circle(0.68, 0.60, 0.05), polygon([(0.64, 0.59), (0.72, 0.59), (0.68, 0.49)])),
                          hex_color("#4FB3FF"))),
    "Emoji_Cool_04": face((rounded_box(0.20, 0.33, 0.47, 0.48, 0.05), INK),
                          (rounded_box(0.53, 0.33, 0.80, 0.48, 0.05), INK),
                          (box(0.45, 0.35, 0.55, 0.38), INK), (box(0.24, 0.36, 0.32, 0.39), hex_color("#8FD8FF")),
                          (ring_arc(0.52, 0.56, 0.15, 0.05, False), INK)),
    "Emoji_Party_05": face(*DOT_EYES, SMILE, (polygon([(0.50, 0.0), (0.36, 0.20), (0.64, 0.20)]), hex_color("#5AA8FF")),
                           (circle(0.50, 0.02, 0.04), hex_color("#FF4D83")),
                           (circle(0.2, 0.2, 0.03), hex_color("#5BD36B")),
                           (circle(0.82, 0.24, 0.03), hex_color("#FF4D83"))),
    "Emoji_Sleepy_06": face((box(0.28, 0.41, 0.44, 0.45), INK), (box(0.56, 0.41, 0.72, 0.45), INK),
                            (circle(0.5, 0.68, 0.06), INK),
                            (polygon([(0.70, 0.10), (0.86, 0.10), (0.86, 0.13), (0.75, 0.24), (0.86, 0.24),
                                      (0.86, 0.27), (0.70, 0.27), (0.70, 0.24), (0.81, 0.13), (0.70, 0.13)]),
                             hex_color("#2F6FD6"))),
    "Emoji_Star_07": face((star(0.36, 0.40, 0.11, 0.05), hex_color("#FF9F1C")),
                          (star(0.64, 0.40, 0.11, 0.05), hex_color("#FF9F1C")),
                          (lambda u, v: v > 0.56 and math.hypot(u - 0.5, v - 0.56) < 0.16, INK)),
    "StatuesGreenLight": statues_green_light,
    "StatuesRedLight": statues_red_light,
    "UiCrown": crown,
}


def ellipse(cx, cy, rx, ry):
    return lambda u, v: ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1


def memory(backdrop, *features):
    """A memory picture: one animal's head, big and plain, on a coloured tile with a white border,
    readable on a phone at a glance and told apart by shape as well as colour."""
    def make():
        return 128, 128, layered((rounded_box(0.02, 0.02, 0.98, 0.98, 0.12), hex_color("#FFFFFF")),
                                 (rounded_box(0.07, 0.07, 0.93, 0.93, 0.09), hex_color(backdrop)), *features)
    return make


EYES = ((circle(0.38, 0.46, 0.045), INK), (circle(0.62, 0.46, 0.045), INK))
WHITE, PINK, BLACK = hex_color("#FFFFFF"), hex_color("#FF9EB5"), hex_color("#222222")

MEMORY_PICTURES = {
    # A white chicken: red comb on top, orange beak, red wattle.
    "MemoryChicken": memory("#7FD0F5", (union(circle(0.42, 0.20, 0.07), circle(0.52, 0.17, 0.08), circle(0.62, 0.21, 0.07)),
                                        hex_color("#E8323C")),
                            (circle(0.5, 0.55, 0.31), WHITE), *EYES,
                            (polygon([(0.42, 0.56), (0.58, 0.56), (0.5, 0.70)]), hex_color("#FF9A1F")),
                            (ellipse(0.5, 0.76, 0.05, 0.07), hex_color("#E8323C"))),
    # An orange corgi: tall pointed ears, white muzzle, black nose.
    "MemoryCorgi": memory("#9BE37A", (polygon([(0.20, 0.45), (0.26, 0.12), (0.44, 0.34)]), hex_color("#E0822E")),
                          (polygon([(0.80, 0.45), (0.74, 0.12), (0.56, 0.34)]), hex_color("#E0822E")),
                          (polygon([(0.25, 0.40), (0.28, 0.20), (0.39, 0.34)]), PINK),
                          (polygon([(0.75, 0.40), (0.72, 0.20), (0.61, 0.34)]), PINK),
                          (circle(0.5, 0.55, 0.30), hex_color("#F09A3E")),
                          (ellipse(0.5, 0.68, 0.17, 0.14), WHITE), *EYES,
                          (ellipse(0.5, 0.62, 0.06, 0.04), BLACK)),
    # A green dinosaur: spikes along the top of its head, wide snout, nostrils.
    "MemoryDinosaur": memory("#FFD66B", (polygon([(0.30, 0.30), (0.36, 0.12), (0.44, 0.27)]), hex_color("#2E9E4F")),
                             (polygon([(0.44, 0.25), (0.50, 0.07), (0.57, 0.25)]), hex_color("#2E9E4F")),
                             (polygon([(0.56, 0.27), (0.64, 0.12), (0.70, 0.30)]), hex_color("#2E9E4F")),
                             (ellipse(0.5, 0.56, 0.32, 0.30), hex_color("#5BCB6B")),
                             (ellipse(0.5, 0.70, 0.24, 0.13), hex_color("#8BE08F")), *EYES,
                             (circle(0.44, 0.68, 0.02), INK), (circle(0.56, 0.68, 0.02), INK)),
    # A panda: round black ears and black eye patches on a white head.
    "MemoryPanda": memory("#C5B3F5", (circle(0.26, 0.26, 0.11), BLACK), (circle(0.74, 0.26, 0.11), BLACK),
                          (circle(0.5, 0.55, 0.32), WHITE),
                          (ellipse(0.37, 0.49, 0.08, 0.10), BLACK), (ellipse(0.63, 0.49, 0.08, 0.10), BLACK),
                          (circle(0.38, 0.47, 0.03), WHITE), (circle(0.62, 0.47, 0.03), WHITE),
                          (ellipse(0.5, 0.64, 0.05, 0.035), BLACK)),
    # A penguin: black hood with a white heart-shaped face and an orange beak.
    "MemoryPenguin": memory("#FFB37A", (ellipse(0.5, 0.52, 0.31, 0.34), hex_color("#1F2A44")),
                            (union(circle(0.40, 0.56, 0.15), circle(0.60, 0.56, 0.15),
                                   polygon([(0.27, 0.62), (0.73, 0.62), (0.5, 0.84)])), WHITE), *EYES,
                            (polygon([(0.43, 0.58), (0.57, 0.58), (0.5, 0.68)]), hex_color("#FF9A1F"))),
    # A pink pig: triangle ears and a big snout with two nostrils.
    "MemoryPig": memory("#8FD3FF", (polygon([(0.20, 0.40), (0.24, 0.15), (0.42, 0.30)]), hex_color("#F27BA0")),
                        (polygon([(0.80, 0.40), (0.76, 0.15), (0.58, 0.30)]), hex_color("#F27BA0")),
                        (circle(0.5, 0.55, 0.31), hex_color("#FFA8C5")), *EYES,
                        (ellipse(0.5, 0.66, 0.13, 0.09), hex_color("#F27BA0")),
                        (ellipse(0.45, 0.66, 0.025, 0.04), hex_color("#B0405F")),
                        (ellipse(0.55, 0.66, 0.025, 0.04), hex_color("#B0405F"))),
}
SPRITES.update(MEMORY_PICTURES)

if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in SPRITES.items():
        width, height, shade = make()
        write_png(OUT / f"{name}.png", width, height, render(width, height, shade))
        print(f"assets/textures/{name}.png")
