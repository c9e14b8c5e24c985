// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The C interface of our tag library (libmp3infp.so). Text is UTF-8; every
// function returns 0 on success. One file is current at a time.

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define MP3INFP_EXPORT __attribute__((visibility("default")))
#else
#define MP3INFP_EXPORT
#endif

// Version whose hexadecimal digits spell it: 0x255 is 2.55.
MP3INFP_EXPORT unsigned mp3infp_GetVer(void);

// Makes the file current. A folder or a file of no known music kind loads with
// kind 0; a missing path or a music file that cannot be read fails.
MP3INFP_EXPORT int mp3infp_Load(void* window, const char* path);

// Kind of the current file: 0 none; 1 MP3 (and AIFF, with the "_v2" fields only);
// 2 WAV (the INFO list, and the "_v2" fields of an ID3 chunk); 3 AVI; 4 VQF; 5 WMA;
// 7 OGG (Ogg Vorbis, Opus, Speex, FLAC and FLAC in Ogg: a Vorbis comment); 8 APE
// (Monkey's Audio, WavPack, Musepack, TrueAudio: APEv2; TrueAudio also the "_v1"
// and "_v2" fields of its ID3 tags); 9 MP4.
MP3INFP_EXPORT int mp3infp_GetType(void);

// Sets *value to the field's text, or leaves it untouched when the file has no
// such field. The text belongs to the library and stays valid until the next call.
MP3INFP_EXPORT int mp3infp_GetValue(const char* field, char** value);

// Keeps a new value for the field; written by mp3infp_Save.
MP3INFP_EXPORT int mp3infp_SetValue(const char* field, const char* value);

// Writes the values set since the file was loaded. On failure errno says why
// a write failed, or is 0 when the values did not read back as written; the
// file may then be partly written, and the caller puts its old bytes back.
MP3INFP_EXPORT int mp3infp_Save(const char* path);

// Sets *tags to the tags of the current file that the library leaves alone
// (neither read nor written, so none of their fields is shown), one a line as
// "reason:tag": reason "layout" (a form the library does not edit) or
// "multiplexed" (the comment of an audio stream in an Ogg file with several
// streams), tag a name such as "ID3v2"; empty when there are none. The text
// belongs to the library and stays valid until the next call.
MP3INFP_EXPORT int mp3infp_GetLeftAloneTags(char** tags);

// What mp3infp_GetValue returns, *value left untouched, for a field the file
// holds in a form that cannot be read (UTF-16 text without a byte order mark):
// the field is there, and setting it is refused so that it is never emptied.
#define MP3INFP_VALUE_UNREADABLE (-2)

#ifdef __cplusplus
}
#endif
