#!/usr/bin/python3
"""Sprite packs: place named sprite pictures into one image and describe them
as a "spritepack" element of the resource XML."""

from xml.sax.saxutils import quoteattr

from common import Canvas


def ninepatch(pic, left, top, right, bottom, content=None):
    """Wrap a picture in the 1-pixel nine-patch marker frame.

    left/top/right/bottom: fixed border widths of the picture. content:
    optional (left, top, right, bottom) insets of the content area, written
    as markers in the bottom row and right column. Corner pixels stay empty."""
    w, h = pic.w, pic.h
    out = Canvas(w + 2, h + 2)
    out.blit(pic, 1, 1, over=False)
    mark = (0, 0, 0, 255)
    for x in range(left + 1, w - right + 1):
        out.set(x, 0, mark)
    for y in range(top + 1, h - bottom + 1):
        out.set(0, y, mark)
    if content is not None:
        cl, ct, cr, cb = content
        for x in range(cl + 1, w - cr + 1):
            out.set(x, h + 1, mark)
        for y in range(ct + 1, h - cb + 1):
            out.set(w + 1, y, mark)
    return out


class Pack:
    """A sprite pack being assembled."""

    def __init__(self, name, url, w, h):
        self.name = name
        self.url = url
        self.canvas = Canvas(w, h)
        self.entries = []      # (name, x, y, w, h, extra attribute dict)
        self.names = set()
        self.pictures = {}     # name -> Canvas (for aliases and the contact sheet)

    def place(self, name, pic, x, y, **attrs):
        assert name.lower() not in self.names, name
        self.canvas.blit(pic, x, y, over=False)
        self.entries.append((name, x, y, pic.w, pic.h, attrs))
        self.names.add(name.lower())
        self.pictures[name] = pic

    def alias(self, name, of, comment=None):
        """Another name for the area of an existing sprite."""
        for (n, x, y, w, h, attrs) in self.entries:
            if n == of:
                a = dict(attrs)
                a["_alias"] = of
                self.entries.append((name, x, y, w, h, a))
                self.names.add(name.lower())
                self.pictures[name] = self.pictures[of]
                return
        raise KeyError(of)

    def xml(self, element="spritepack", indent="    "):
        lines = ['%s<%s name=%s url=%s>' % (indent, element, quoteattr(self.name), quoteattr(self.url)),
                 '%s  <children>' % indent]
        width = max(len(e[0]) for e in self.entries)
        for (n, x, y, w, h, attrs) in self.entries:
            extra = ""
            alias = attrs.get("_alias")
            for k in ("offsetLeft", "offsetTop", "ninepatch"):
                if k in attrs:
                    extra += ' %s="%s"' % (k, attrs[k])
            pad = " " * (width - len(n))
            line = '%s    <sprite name=%s%s x="%d" y="%d" w="%d" h="%d"%s/>' % (
                indent, quoteattr(n), pad, x, y, w, h, extra)
            if alias:
                line += "  <!-- same area as %s -->" % alias
            lines.append(line)
        lines.append('%s  </children>' % indent)
        lines.append('%s</%s>' % (indent, element))
        return "\n".join(lines)


class ShelfPacker:
    """Deterministic shelf packing inside a rectangle, 1-pixel gaps."""

    def __init__(self, x0, y0, x1, y1, gap=1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.gap = gap
        self.x = x0
        self.y = y0
        self.shelf = 0

    def take(self, w, h):
        if self.x + w > self.x1:
            self.x = self.x0
            self.y += self.shelf + self.gap
            self.shelf = 0
        if self.x + w > self.x1 or self.y + h > self.y1:
            raise RuntimeError("pack area full (%dx%d)" % (w, h))
        pos = (self.x, self.y)
        self.x += w + self.gap
        self.shelf = max(self.shelf, h)
        return pos


def pack_all(pack, items, packer):
    """items: list of (name, canvas, attrs). Tallest first, then by name, so the
    layout depends only on the sprites themselves."""
    order = sorted(items, key=lambda it: (-it[1].h, -it[1].w, it[0]))
    start = len(pack.entries)
    for name, pic, attrs in order:
        x, y = packer.take(pic.w, pic.h)
        pack.place(name, pic, x, y, **attrs)
    # list them in the XML in the order they were given, not the packing order
    rank = {it[0]: i for i, it in enumerate(items)}
    pack.entries[start:] = sorted(pack.entries[start:], key=lambda e: rank[e[0]])
