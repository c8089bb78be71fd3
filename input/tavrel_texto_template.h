#pragma once

#include <span>

#include "input/record_grammar.h"
#include "text/flex_commands.h"

namespace TAVRELTEXTO {

// The template of the input text, built from static objects, as the record grammar
// (record_grammar.h) describes it.
const quelta::text::flex::CFlexCommand& GetTemplateRoot();

// The fixed-width command of one record, with its field table.
const quelta::text::flex::CFlexCommandFLF& GetRecordCommand(RecordKind kind);
// The store commands of that record's fields, in column order.
std::span<const quelta::text::flex::CFlexCommandStore> GetRecordStores(RecordKind kind);

}  // namespace TAVRELTEXTO
