#pragma once

#include "text/flex_commands.h"

namespace TAVRELTEXTO {

// The template of the input text, built from static objects: the first line is the header
// record, the last line the tail record, and between them blocks that start at "@41#": a
// movement record, its final-situation records up to "@47#", its joint-ownership records up
// to "\r\n@49#" and its initial-situation records.
const quelta::text::flex::CFlexCommand& GetTemplateRoot();

enum class RecordKind {
  kCabecera,
  kMovimiento,
  kSituacionFinal,
  kComunidadesDeBienes,
  kSituacionesIniciales,
  kCola,
};

// The fixed-width command of one record, with its field table.
const quelta::text::flex::CFlexCommandFLF& GetRecordCommand(RecordKind kind);

}  // namespace TAVRELTEXTO
