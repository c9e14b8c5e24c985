# SPDX-License-Identifier: GPL-2.0-or-later
"""Fixtures for the music formats that keep their tags in a Vorbis comment (FLAC, Ogg
Opus, FLAC in Ogg, Speex), in an APEv2 tag at the end (WavPack, Musepack, TrueAudio),
in an ID3 chunk (AIFF, WAV), in a RIFF INFO list (AVI) or in a TwinVQ header (VQF);
TrueAudio with ID3v2 and ID3v1 tags; Ogg files with more than one stream.

Audio comes from Debian's encoders (ffmpeg, flac, opus-tools, speex, wavpack,
musepack-tools), tags from mutagen (python3-mutagen). The values hold kanji and kana,
a wave dash (U+301C, what Linux input methods type) and, in the Vorbis comments, a
field written twice. Debian has no TwinVQ encoder: the VQF header is written here from
the published layout (MultimediaWiki "VQF"), in CP932 as Japanese Windows wrote it,
before a few frames' worth of stand-in audio bytes.
"""

import os
import struct
import subprocess
import tempfile

import mutagen.aiff
import mutagen.apev2
import mutagen.flac
import mutagen.id3
import mutagen.oggflac
import mutagen.oggopus
import mutagen.oggspeex
import mutagen.trueaudio
import mutagen.wave

TITLE = "雨のち晴れ 〜Remix〜"
ARTISTS = ["歌手Ａ", "歌手Ｂ"]
ALBUM = "東京の空"
COMMENT = "一行目\n二行目"
GENRE = "ポップス"


def _run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _sine_wav(path, rate=8000, seconds="0.1"):
    _run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"sine=f=440:r={rate}", "-t", seconds,
          "-ac", "1", "-c:a", "pcm_s16le", "-fflags", "+bitexact", "-flags", "+bitexact",
          "-map_metadata", "-1", path])


def _vorbis_tags(tags):
    # Written in this order; ARTIST twice.
    tags["TITLE"] = TITLE
    tags["ARTIST"] = ARTISTS
    tags["ALBUM"] = ALBUM
    tags["COMMENT"] = COMMENT
    tags["DATE"] = "2001"
    tags["GENRE"] = GENRE
    tags["TRACKNUMBER"] = "3"
    tags["ENCODER"] = "fixture"


def _ape_tags(path):
    tag = mutagen.apev2.APEv2()
    for key, value in [("Title", TITLE), ("Artist", ARTISTS[0]), ("Album", ALBUM), ("Comment", COMMENT),
                       ("Year", "2001"), ("Genre", GENRE), ("Track", "3")]:
        tag[key] = value
    tag.save(path)


def _avi_with_info(work):
    """An audio-only AVI whose INFO list ffmpeg writes (UTF-8)."""
    path = os.path.join(work, "a.avi")
    meta = []
    for key, value in [("title", TITLE), ("artist", ARTISTS[0]), ("album", ALBUM), ("comment", COMMENT),
                       ("genre", GENRE), ("copyright", "著作権")]:
        meta += ["-metadata", f"{key}={value}"]
    _run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=f=440:r=8000", "-t", "0.1", "-ac", "1",
          "-fflags", "+bitexact", "-flags", "+bitexact", "-map_metadata", "-1"] + meta +
         ["-c:a", "pcm_u8", path])
    return path


def _drop_flac_padding(path):
    """Removes the padding blocks (mutagen keeps an empty one)."""
    with open(path, "rb") as f:
        data = f.read()
    blocks, at, last = [], 4, False
    while not last:
        last = data[at] & 0x80 != 0
        length = int.from_bytes(data[at + 1:at + 4], "big")
        if data[at] & 0x7F != 1:
            blocks.append(data[at:at + 4 + length])
        at += 4 + length
    blocks = [bytes([b[0] & 0x7F]) + b[1:] for b in blocks]
    blocks[-1] = bytes([blocks[-1][0] | 0x80]) + blocks[-1][1:]
    with open(path, "wb") as f:
        f.write(data[:4] + b"".join(blocks) + data[at:])


def _vqf_chunk(chunk_id, data):
    return chunk_id + struct.pack(">I", len(data)) + data


def _vqf():
    audio = bytes((i * 37) & 0xFF for i in range(600))
    chunks = b"".join([
        # mono, 20 kbit/s, 22 kHz, security level 0
        _vqf_chunk(b"COMM", struct.pack(">IIII", 0, 20, 22, 0)),
        _vqf_chunk(b"NAME", TITLE.replace("〜", "～").encode("cp932")),
        _vqf_chunk(b"AUTH", ARTISTS[0].encode("cp932")),
        _vqf_chunk(b"COMT", COMMENT.encode("cp932")),
        _vqf_chunk(b"(c) ", "著作権".encode("cp932")),
        _vqf_chunk(b"FILE", "雨のち晴れ.vqf".encode("cp932")),
        _vqf_chunk(b"DSIZ", struct.pack(">I", len(audio))),
    ])
    return b"TWIN97012000" + struct.pack(">I", len(chunks)) + chunks + b"DATA" + audio


def _id3_frames(tags):
    tags.add(mutagen.id3.TIT2(encoding=1, text=[TITLE]))
    tags.add(mutagen.id3.TPE1(encoding=1, text=[ARTISTS[0]]))
    tags.add(mutagen.id3.TALB(encoding=1, text=[ALBUM]))
    tags.add(mutagen.id3.COMM(encoding=1, lang="eng", desc="", text=[COMMENT]))
    tags.add(mutagen.id3.TCON(encoding=1, text=[GENRE]))


def _id3v1_cp932(title, artist):
    """An ID3v1 tag in CP932, as Japanese Windows taggers wrote it."""
    def field(text):
        raw = text.encode("cp932")[:30]
        return raw + b"\0" * (30 - len(raw))
    return b"TAG" + field(title) + field(artist) + field("") + b"2001" + field("") + b"\xff"


def _ogg_multiplexed(work, name, first, second):
    """Two streams in one Ogg file: first and second are (input, codec arguments)."""
    path = os.path.join(work, name)
    _run(["ffmpeg", "-v", "error", "-y"] + first[0] + second[0] +
         ["-t", "0.2", "-map", "0", "-map", "1", "-fflags", "+bitexact", "-flags", "+bitexact",
          "-map_metadata", "-1", "-metadata:s:1", f"title={TITLE}", "-metadata:s:1", f"artist={ARTISTS[0]}"] +
         first[1] + second[1] + ["-f", "ogg", path])
    return path


def make_more_tag_fixtures(out):
    """A WAV with an ID3 chunk beside its INFO list (info.wav's), TrueAudio with ID3v2 and ID3v1 tags, and
    Ogg files whose tagged audio stream shares the file with another stream."""
    sine = ["-f", "lavfi", "-i", "sine=f=440:r=8000"]
    with tempfile.TemporaryDirectory() as work:
        made = {}
        # The CP932 INFO list of info.wav (made before this runs), and an ID3 chunk behind the data.
        wav = os.path.join(work, "id3.wav")
        with open(os.path.join(out, "info.wav"), "rb") as f:
            info_wav = f.read()
        with open(wav, "wb") as f:
            f.write(info_wav)
        f = mutagen.wave.WAVE(wav)
        f.add_tags()
        _id3_frames(f.tags)
        f.save(v2_version=3)
        made["id3.wav"] = wav

        tta = os.path.join(work, "id3.tta")
        _run(["ffmpeg", "-v", "error", "-y"] + sine + ["-t", "0.1", "-ac", "1", "-map_metadata", "-1",
              "-fflags", "+bitexact", "-c:a", "tta", tta])
        f = mutagen.trueaudio.TrueAudio(tta)
        f.add_tags()
        _id3_frames(f.tags)
        f.save(v2_version=3, v1=0)
        with open(tta, "ab") as g:
            g.write(_id3v1_cp932("題名一", ARTISTS[1]))
        made["id3.tta"] = tta

        made["multiplex.ogg"] = _ogg_multiplexed(
            work, "multiplex.ogg",
            (["-f", "lavfi", "-i", "testsrc=size=32x32:rate=5"], ["-c:v", "libtheora", "-q:v", "1"]),
            (sine, ["-c:a", "libvorbis", "-q:a", "0"]))
        made["multiplexed.spx"] = _ogg_multiplexed(
            work, "multiplexed.spx",
            (sine, ["-c:a:0", "libvorbis", "-q:a", "0"]),
            (sine, ["-c:a:1", "libspeex"]))

        for name, path in made.items():
            with open(path, "rb") as f:
                data = f.read()
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
            print(f"{name}: {len(data)} bytes")


def make_modern_fixtures(out):
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "a.wav")
        _sine_wav(wav)
        made = {}

        flac = os.path.join(work, "a.flac")
        _run(["flac", "-s", "-f", "--padding=512", "-o", flac, wav])
        f = mutagen.flac.FLAC(flac)
        _vorbis_tags(f)
        f.save(padding=lambda info: 512)
        made["tagged.flac"] = flac

        bare = os.path.join(work, "b.flac")
        _run(["flac", "-s", "-f", "--no-padding", "-o", bare, wav])
        f = mutagen.flac.FLAC(bare)
        _vorbis_tags(f)
        f.save(padding=lambda info: 0)
        _drop_flac_padding(bare)
        made["no-padding.flac"] = bare

        oga = os.path.join(work, "a.oga")
        _run(["flac", "-s", "-f", "--ogg", "--padding=256", "-o", oga, wav])
        f = mutagen.oggflac.OggFLAC(oga)
        _vorbis_tags(f)
        f.save()
        made["tagged.oga"] = oga

        opus = os.path.join(work, "a.opus")
        _run(["opusenc", "--quiet", "--bitrate", "8", wav, opus])
        f = mutagen.oggopus.OggOpus(opus)
        f.clear()
        _vorbis_tags(f)
        f.save()
        made["tagged.opus"] = opus

        spx = os.path.join(work, "a.spx")
        _run(["speexenc", wav, spx])
        f = mutagen.oggspeex.OggSpeex(spx)
        f.clear()
        _vorbis_tags(f)
        f.save()
        made["tagged.spx"] = spx

        wv = os.path.join(work, "a.wv")
        _run(["wavpack", "-q", "-y", wav, "-o", wv])
        _ape_tags(wv)
        made["tagged.wv"] = wv

        wav32 = os.path.join(work, "b.wav")
        _sine_wav(wav32, rate=32000, seconds="0.05")
        mpc = os.path.join(work, "a.mpc")
        _run(["mpcenc", "--silent", "--overwrite", "--quality", "1", wav32, mpc])
        _ape_tags(mpc)
        made["tagged.mpc"] = mpc

        tta = os.path.join(work, "a.tta")
        _run(["ffmpeg", "-v", "error", "-y", "-i", wav, "-map_metadata", "-1", "-fflags", "+bitexact",
              "-c:a", "tta", tta])
        _ape_tags(tta)
        made["tagged.tta"] = tta

        aiff = os.path.join(work, "a.aiff")
        _run(["ffmpeg", "-v", "error", "-y", "-i", wav, "-map_metadata", "-1", "-fflags", "+bitexact",
              "-write_id3v2", "0", "-c:a", "pcm_s16be", aiff])
        f = mutagen.aiff.AIFF(aiff)
        f.add_tags()
        f.tags.add(mutagen.id3.TIT2(encoding=1, text=[TITLE]))
        f.tags.add(mutagen.id3.TPE1(encoding=1, text=[ARTISTS[0]]))
        f.tags.add(mutagen.id3.TALB(encoding=1, text=[ALBUM]))
        f.tags.add(mutagen.id3.COMM(encoding=1, lang="eng", desc="", text=[COMMENT]))
        f.tags.add(mutagen.id3.TCON(encoding=1, text=[GENRE]))
        f.tags.add(mutagen.id3.TCOM(encoding=1, text=["作曲家"]))
        f.save(v2_version=3)
        made["tagged.aiff"] = aiff

        made["tagged.avi"] = _avi_with_info(work)

        vqf = os.path.join(work, "a.vqf")
        with open(vqf, "wb") as f:
            f.write(_vqf())
        made["tagged.vqf"] = vqf

        for name, path in made.items():
            with open(path, "rb") as f:
                data = f.read()
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
            print(f"{name}: {len(data)} bytes")
    make_more_tag_fixtures(out)
