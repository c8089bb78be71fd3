/*
 * Gives each failure code of CopiaEx its Spanish text. Both constructors look the code up in
 * kTexts. The one that takes a file name also replaces the "%s" slot of that text with the quoted
 * name. A code with no entry gets a generic text.
 */
#include "app/copia_ex.h"

#include <string_view>

namespace trevanto {
namespace {

struct CodeText {
  int code;
  std::string_view text;
};

// "%s" stands for the name of the file a failure is about.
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
    {CopiaEx::kFolderBusy, "Hay otra conversion en curso en esta carpeta"},
    {CopiaEx::kUnknownRecordType, "El fichero de origen contiene un registro de tipo desconocido"},
    {CopiaEx::kUnsafeTemporary,
     "El fichero temporal %s no es un fichero normal: es un enlace, una tuberia, un dispositivo "
     "o tiene otros nombres"},
    {CopiaEx::kSourceChanged, "El fichero de origen ha cambiado durante la conversion"},
};

// Linear search through kTexts, where the first entry with the code wins. Any code missing from
// the table, such as 0, returns "Error inesperado" rather than failing.
std::string_view TextOf(int code) {
  for (const CodeText& entry : kTexts) {
    if (entry.code == code)
      return entry.text;
  }
  return "Error inesperado";
}

std::string WithFileName(std::string_view text, const std::string& fileName) {
  std::string result(text);
  // Only the first "%s" is replaced. A text without one comes back unchanged, so the file name is
  // dropped. For example, kUnsafeTemporary with name a.xml reads "El fichero temporal "a.xml" no
  // es...".
  std::size_t slot = result.find("%s");
  if (slot != std::string::npos)
    result.replace(slot, 2, "\"" + fileName + "\"");
  return result;
}

}  // namespace

// No name is substituted here, so a text with "%s" keeps those two characters as they are.
CopiaEx::CopiaEx(int code) : code_(code), text_(TextOf(code)) {}

CopiaEx::CopiaEx(int code, const std::string& fileName)
    : code_(code), text_(WithFileName(TextOf(code), fileName)) {}

}  // namespace trevanto
