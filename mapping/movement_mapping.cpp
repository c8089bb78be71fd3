// The movements of one group: one "udennr" per MOVIMIENTO record, holding a "bicec" or, for a
// transfer of ownership, a "bij".

#include "mapping/mapping.h"
#include "mapping/rule_forms.h"
#include "mapping/sections.h"
#include "mapping/walk.h"

namespace trevanto {
namespace {

using namespace rules;
using quelta::CSchemaString;
using TAVRELTEXTO::CMOVIMIENTOType;
using TAVRELTEXTO::CSplit_once3Type;

// Movement kinds ("ca") that transfer ownership and so carry the holders.
const CSchemaString kTransfer(u"1");
const CSchemaString kInheritance(u"6");

// A kind counts as a transfer when it equals either constant; the two comparisons are joined with
// LogicalOr and only then turned into a plain bool.
bool TransfersOwnership(const CSchemaString& kind) {
  return quelta::LogicalOr(quelta::Equal(kind, kTransfer), quelta::Equal(kind, kInheritance))
      .ToBool();
}

// Appends "bi" and then "mov" to the "bicec", so the property always comes before the movement
// data.
void AddOtherMovement(const CMOVIMIENTOType& movement, const CSchemaString& kind,
                      tavrel::CbicecType& bicec) {
  Build(bicec, &tavrel::CbicecType::Addbi,
        [&](tavrel::Cbinr& bi) { sections::FillProperty(movement, bi); });
  Build(bicec, &tavrel::CbicecType::Addmov,
        [&](tavrel::Cmovnr& mov) { sections::FillMovementData(movement, kind, mov); });
}

// Unlike AddOtherMovement, this also takes the block, because the holders are not fields of the
// movement record but records that follow it in its block.
void AddTransfer(const CSplit_once3Type& block, const CMOVIMIENTOType& movement,
                 const CSchemaString& kind, tavrel::CbijType& bij) {
  Build(bij, &tavrel::CbijType::Addbi,
        [&](tavrel::Cbinr& bi) { sections::FillProperty(movement, bi); });
  Build(bij, &tavrel::CbijType::Addmov,
        [&](tavrel::Cmovnrt& mov) { sections::FillMovementData(movement, kind, mov); });
  // The final holders ("lsf") are appended before the initial holders ("lsi"), and both come after
  // "bi" and "mov".
  Build(bij, &tavrel::CbijType::Addlsf,
        [&](tavrel::Clsfenr& lsf) { sections::FillFinalSituation(block, lsf); });
  Build(bij, &tavrel::CbijType::Addlsi,
        [&](tavrel::ClsiType& lsi) { sections::FillInitialSituation(block, lsi); });
}

// One "bicec", or for a transfer of ownership one "bij", per occurrence of the kind; the
// kind itself is written into "mov".
void MapMovement(const CSplit_once3Type& block, const CMOVIMIENTOType& movement,
                 tavrel::Clbicenvnr& udennr) {
  const auto kind = TREVANTO_FIELD(CMOVIMIENTOType, ca);
  // First pass: each occurrence of a kind that is not a transfer gets a "bicec". The second pass
  // appends every "bij" afterwards, so within one "udennr" all "bicec" precede all "bij", whatever
  // the order of occurrences. For example, kinds 1 then 3 yield bicec(3), then bij(1).
  ForEachOccurrence(movement, kind, [&](const CSchemaString& ca) {
    if (TransfersOwnership(ca))
      return;
    Build(udennr, &tavrel::Clbicenvnr::Addbicec,
          [&](tavrel::CbicecType& bicec) { AddOtherMovement(movement, ca, bicec); });
  });
  ForEachOccurrence(movement, kind, [&](const CSchemaString& ca) {
    if (!TransfersOwnership(ca))
      return;
    Build(udennr, &tavrel::Clbicenvnr::Addbij,
          [&](tavrel::CbijType& bij) { AddTransfer(block, movement, ca, bij); });
  });
}

}  // namespace

// The context is not read. Every movement record of every block in the group gets its own
// "udennr", all inside the single "luden".
void MapMovements(const CMapContext&, const TAVRELTEXTO::TAVRELTEXTODocument& group,
                  tavrel::CtavrelType& root) {
  Build(root, &tavrel::CtavrelType::Addluden, [&](tavrel::Clunr& luden) {
    ForEachMovementBlock(group, [&](const CSplit_once3Type& block) {
      ForEachChild(block, &CSplit_once3Type::GetMOVIMIENTOCount, &CSplit_once3Type::GetMOVIMIENTO,
                   [&](const CMOVIMIENTOType& movement) {
                     Build(luden, &tavrel::Clunr::Addudennr, [&](tavrel::Clbicenvnr& udennr) {
                       // The block is passed along so a transfer can reach the holder records of
                       // this movement.
                       MapMovement(block, movement, udennr);
                     });
                   });
    });
  });
}

}  // namespace trevanto
