#!/usr/bin/env python3
"""Writes the parameter presets of data/paras/ (loaded by 【CS name】) from the default sets
that `moshu params --defaults N` gives, changing only what makes each format.

    python3 scripts/make_presets.py BUILD_DIR/src/moshu [DATA_FOLDER]
"""
import os
import re
import subprocess
import sys
import tempfile


def default_set(moshu, book_type):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "d.pra")
        subprocess.run([moshu, "params", "--defaults", str(book_type), "--write", path],
                       check=True, stdout=subprocess.DEVNULL)
        return open(path, "rb").read().decode("utf-16")


def set_in(text, element, key, value):
    """Sets the first `key=` inside the first `element` (a whole element, nested ones too)."""
    start = text.index("<%s>" % element)
    end = text.index("</%s>" % element, start)
    inner, n = re.subn(r"(?<![A-Z_])%s=[^,]*," % key, "%s=%s," % (key, value),
                       text[start:end], count=1)
    assert n == 1, (element, key)
    return text[:start] + inner + text[end:]


def text_box_grid(text, lines, chars):
    """A text box of `lines` columns of `chars` characters, its fonts sized to the cells."""
    box = text.index("<TEXT_BOX>")
    head, body = text[:box], text[box:]
    number = lambda key: int(re.search(r"(?<![A-Z_])%s=(-?\d+)," % key, body).group(1))
    ch = (number("BOX_HEIGHT") - number("TOP_SPACE") - number("BOTTOM_SPACE")) // chars
    for key, value in (("LINES", lines), ("TEXT_PER_LINE", chars), ("ZHU_PER_LINE", chars)):
        body = set_in(body, "BOX_SIZE", key, value)
    for key, value in (("SIZE", ch), ("WORD_HEIGHT", ch)):
        body = set_in(body, "TEXT_FONT", key, value)
    for key, value in (("SIZE", ch - 3), ("WIDTH", (ch - 3) // 2), ("WORD_HEIGHT", ch)):
        body = set_in(body, "ZHU_FONT", key, value)
    return head + body


def write(moshu, text, path):
    with open(path, "wb") as f:
        f.write(text.encode("utf-16"))
    # Read back and write again: the file is normalised as moshu writes it.
    subprocess.run([moshu, "params", path, "--write", path], check=True,
                   stdout=subprocess.DEVNULL)


def main():
    moshu = sys.argv[1]
    data = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "data")
    paras = os.path.join(data, "paras")
    os.makedirs(paras, exist_ok=True)

    # A thread-bound book of ten columns of twenty characters, with 句讀 marks in red.
    s = text_box_grid(default_set(moshu, 0), 10, 20)
    s = s.replace("NAME=para0,", "NAME=十行二十字,", 1)
    s = s.replace("BIAODIAN_TYPE=NO,", "BIAODIAN_TYPE=JUDOU,")
    s = s.replace("USE_TEXT_COLOR=TRUE,", "USE_TEXT_COLOR=FALSE,")
    s = s.replace("BIAO_DIAN_COLOR=0,", "BIAO_DIAN_COLOR=255,")
    write(moshu, s, os.path.join(paras, "綫裝十行二十字.pra"))

    # An accordion sutra: five columns of seventeen large characters, no punctuation.
    s = default_set(moshu, 1).replace("NAME=para0,", "NAME=經折裝,", 1)
    write(moshu, s, os.path.join(paras, "經折裝佛經.pra"))

    # A scroll: fifteen columns of seventeen characters on old paper.
    s = default_set(moshu, 2).replace("NAME=para0,", "NAME=卷軸裝,", 1)
    s = s.replace("GROUND_IMAGE=FALSE,", "GROUND_IMAGE=TRUE,")
    s = s.replace("GROUND_NAME=,", "GROUND_NAME=舊紙.png,")
    write(moshu, s, os.path.join(paras, "卷軸裝.pra"))


if __name__ == "__main__":
    main()
