#pragma once

// The sections of a movement, each filling one element that its caller has built:
//   - the property "bi";
//   - the movement data "mov", in its two classes (under "bicec" and under "bij");
//   - the holders after ("lsf") and before ("lsi") a transfer of ownership;
//   - the four place descriptions shared by them (location of the property, domiciles of the
//     declarant, of a final holder and of a community of goods).

#include "input/tavrel_texto.h"
#include "schema/schema.h"
#include "xml/tavrel.h"

namespace trevanto::sections {

using TAVRELTEXTO::CCOMUNIDADES_DE_BIENESType;
using TAVRELTEXTO::CMOVIMIENTOType;
using TAVRELTEXTO::CSITUACI_N_FINALType;
using TAVRELTEXTO::CSplit_once3Type;
using TAVRELTEXTO::CSplit_once4Type;

void FillProperty(const CMOVIMIENTOType& movement, tavrel::Cbinr& bi);

// `kind` is the "ca" occurrence that chose the class of the movement.
void FillMovementData(const CMOVIMIENTOType& movement, const quelta::CSchemaString& kind,
                      tavrel::Cmovnr& mov);
void FillMovementData(const CMOVIMIENTOType& movement, const quelta::CSchemaString& kind,
                      tavrel::Cmovnrt& mov);

// The holders are read from the movement's block, past its MOVIMIENTO record.
void FillFinalSituation(const CSplit_once3Type& block, tavrel::Clsfenr& lsf);
void FillInitialSituation(const CSplit_once3Type& block, tavrel::ClsiType& lsi);

// Place descriptions.
void FillPropertyLocation(const CMOVIMIENTOType& movement, tavrel::CdtType& dt);
void FillDeclarantDomicile(const CMOVIMIENTOType& movement, tavrel::CdfnType& dfn);
void FillDeclarantDomicile(const CMOVIMIENTOType& movement, tavrel::CdfnType2& dfn);
void FillHolderDomicile(const CSITUACI_N_FINALType& holder, tavrel::CdfType& df);
// The street address of a community carries one "cv" code per final holder without a tax number
// in the part of the block through which the community was reached.
void FillCommunityDomicile(const CCOMUNIDADES_DE_BIENESType& community, int notApplicableCodes,
                           tavrel::CdfType2& df);

}  // namespace trevanto::sections
