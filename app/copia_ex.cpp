#include "app/copia_ex.h"

#include <iterator>

namespace trevanto {
namespace {

struct CodeText {
  int code;
  const char* text;
};

constexpr CodeText kTexts[] = {
    {CopiaEx::kSourceMissing, "Fichero de origen no existe"},
    {CopiaEx::kOutputNotOpened, "No es posible abrir el fichero de salida"},
    {CopiaEx::kOutputNotWritten, "No es posible escribir el fichero de salida"},
    {CopiaEx::kTemporaryNotWritten, "No es posible escribir los ficheros temporales"},
    {CopiaEx::kRecordOutOfPlace, "El fichero de origen contiene un registro fuera de lugar"},
    {CopiaEx::kWideEncoding,
     "El fichero de origen esta en UTF-16 o UTF-32; guardelo en 1252 o UTF-8"},
    {CopiaEx::kNulCharacters, "El fichero de origen contiene caracteres nulos"},
    {CopiaEx::kSourceNotRead, "No es posible leer el fichero de origen"},
    {CopiaEx::kMissingHeaderOrTail,
     "El fichero de origen no empieza con un registro de cabecera (01) o no termina con uno de "
     "cola (90)"},
    {CopiaEx::kLoneCarriageReturn,
     "El fichero de origen contiene retornos de carro sin salto de linea"},
    {CopiaEx::kSharedFile,
     "Los ficheros de origen y de salida deben ser distintos entre si y de los ficheros "
     "temporales"},
};

}  // namespace

const char* CopiaEx::what() const noexcept {
  for (const CodeText& entry : kTexts) {
    if (entry.code == code_)
      return entry.text;
  }
  return "Error inesperado";
}

}  // namespace trevanto
