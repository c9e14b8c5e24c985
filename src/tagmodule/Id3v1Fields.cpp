// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Id3v1Fields.h"

#include <array>

#include "tagmodule/LegacyText.h"

namespace sorakin::tags {
namespace {

// Ties four "_v1" names to fields of the fixed-width ID3v1 block and converts their text between
// UTF-8 and the tag's legacy bytes. Read keeps the block and its encoding preference in the
// object; Accept uses both to foretell how a value reads back once cut, so Read has to come first
// when a tag exists. Write is static and shares none of that state: it reads the block from the
// stream again.
struct V1Field {
    const char* name;
    Id3v1Block::Field field;
};
constexpr std::array kFields{
    V1Field{"INAM_v1", Id3v1Block::Field::Title},
    V1Field{"IART_v1", Id3v1Block::Field::Artist},
    V1Field{"IPRD_v1", Id3v1Block::Field::Album},
    V1Field{"ICMT_v1", Id3v1Block::Field::Comment},
};

const V1Field* Find(const std::string& name) {
    for (const auto& entry : kFields) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

bool PrefersUtf8(const Id3v1Block& block) {
    for (const auto& entry : kFields) {
        if (DecodeLegacy(block.FieldBytes(entry.field)).form == LegacyForm::Utf8) {
            return true;
        }
    }
    return false;
}

} // namespace

bool Id3v1Fields::IsField(const std::string& name) {
    return Find(name) != nullptr;
}

void Id3v1Fields::Read(TagLib::IOStream& stream, FieldValues& values) {
    m_block = Id3v1Block::ReadFrom(stream);
    m_prefersUtf8 = m_block && PrefersUtf8(*m_block);
    if (!m_block) {
        return;
    }
    for (const auto& entry : kFields) {
        const std::string bytes = m_block->FieldBytes(entry.field);
        if (!bytes.empty()) {
            values[entry.name] = DecodeLegacy(bytes, bytes.size() == m_block->Width(entry.field)).utf8;
        }
    }
}

std::optional<std::string> Id3v1Fields::Accept(const std::string& field, const std::string& value) const {
    const V1Field* v1 = Find(field);
    if (v1 == nullptr) {
        return std::nullopt;
    }
    // With no tag read, the widths come from an empty block, the same one Write starts from.
    const Id3v1Block block = m_block ? *m_block : Id3v1Block::Empty();
    const std::size_t width = block.Width(v1->field);
    const auto bytes = EncodeLegacyCut(value, m_prefersUtf8, width);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeLegacy(*bytes, bytes->size() == width).utf8;
}

bool Id3v1Fields::Write(TagLib::IOStream& stream, const FieldValues& pending) {
    std::optional<Id3v1Block> block;
    bool preferUtf8 = false;
    for (const auto& [name, value] : pending) {
        const V1Field* v1 = Find(name);
        if (v1 == nullptr) {
            continue;
        }
        // The block is read at the first "_v1" entry, so pending values without one leave the
        // stream alone and give true.
        if (!block) {
            block = Id3v1Block::ReadFrom(stream);
            if (!block) {
                block = Id3v1Block::Empty();
            }
            // Settled before any SetField, so the values set here cannot sway it.
            preferUtf8 = PrefersUtf8(*block);
        }
        const auto bytes = EncodeLegacyCut(value, preferUtf8, block->Width(v1->field));
        // Returns before WriteTo: one value that cannot be encoded keeps the earlier ones out of
        // the stream too.
        if (!bytes) {
            return false;
        }
        block->SetField(v1->field, *bytes);
    }
    return !block || block->WriteTo(stream);
}

} // namespace sorakin::tags
