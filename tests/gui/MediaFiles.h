#pragma once
// Small media files the tests write themselves: a silent wave and an animated GIF.

#include <QByteArray>

namespace kov::test {

// A short silent 8-bit mono wave file.
inline QByteArray SilentWave() {
    const quint32 samples = 800;
    QByteArray wave("RIFF");
    auto put32 = [&](quint32 v) { wave.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](quint16 v) { wave.append(reinterpret_cast<const char*>(&v), 2); };
    put32(36 + samples);
    wave.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    wave.append("data");
    put32(samples);
    wave.append(QByteArray(int(samples), char(0x80)));
    return wave;
}

// An animated GIF of 2 x 2 frames (a 4-colour palette, 20 ms each, looping), frame k shifting the
// colours by k. Each frame's codes are 3 bits wide: the clear code comes again after every two
// pixels, so the code table never grows.
inline QByteArray AnimatedGif(int frames) {
    QByteArray gif("GIF89a");
    auto put16 = [&](int v) { gif.append(char(v & 0xff)).append(char(v >> 8)); };
    put16(2);
    put16(2);
    gif.append(char(0x81)).append(char(0)).append(char(0));  // global table of 4 colours
    gif.append(QByteArray::fromHex("000000ff000000ff000000ff"));
    gif.append(QByteArray::fromHex("21ff0b4e45545343415045322e300301000000"));  // loop for ever
    for (int k = 0; k < frames; ++k) {
        gif.append(QByteArray::fromHex("21f9040002000000"));  // 20 ms
        gif.append(',');
        put16(0);
        put16(0);
        put16(2);
        put16(2);
        gif.append(char(0));
        gif.append(char(2));  // minimum code size: clear 4, end 5
        const int codes[] = {4, k % 4, (k + 1) % 4, 4, (k + 2) % 4, (k + 3) % 4, 5};
        QByteArray data;
        int bits = 0, filled = 0;
        for (int code : codes) {
            bits |= code << filled;
            filled += 3;
            while (filled >= 8) {
                data.append(char(bits & 0xff));
                bits >>= 8;
                filled -= 8;
            }
        }
        if (filled > 0) data.append(char(bits & 0xff));
        gif.append(char(data.size())).append(data).append(char(0));
    }
    gif.append(';');
    return gif;
}

}  // namespace kov::test
