#include "app/front_end.h"

#include <clocale>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "app/conversion.h"
#include "mapping/record_fault.h"
#include "platform/system.h"
#include "schema/quelta_exception.h"
#include "schema/utf.h"
#include "xml/platform_error.h"

namespace trevanto {
namespace {

// The banner is single-byte text: the "ó" of the version line is the byte 0xF3 of code page
// 1252, written as it is.
constexpr std::string_view kBanner[] = {
    "*******************************************************************************",
    "Aplicacion de tranformacion a xml del formato de notarios en texto plano",
    "Oficina Central de Registros y Notarias",
    "Departamento de Sistemas de Informacion",
    "Versi\xF3n: 05-03-2007",
    "*******************************************************************************",
};

void PrintLine(std::ostream& stream, std::string_view text) {
  stream << text << std::endl;
}

// The record of the source file a failure concerns, on a line of its own after the message.
template <class Failure>
void PrintLocation(const Failure& failure) {
  const auto* located = dynamic_cast<const LocatedFailure*>(&failure);
  if (located != nullptr && !located->Location().empty())
    PrintLine(std::cerr, located->Location());
}

// What a console program needs here before it may talk to the operator: numbers read and
// written in the "C" locale, and a standard output to talk through.
bool InitialiseConsole() {
  if (std::setlocale(LC_ALL, "C") == nullptr)
    return false;
  return quelta::platform::IsStandardOutputOpen();
}

// One answer typed at a prompt: the whole line without its line end; empty at end of input.
std::string ReadAnswer() {
  std::string answer;
  if (!std::getline(std::cin, answer))
    return {};
  if (!answer.empty() && answer.back() == '\r')
    answer.pop_back();
  return answer;
}

int Convert(int argc, char** argv) {
  std::string source;
  std::string destination;
  if (argc == 1) {
    PrintLine(std::cout, "Introduzca la localizacion del fichero en texto plano origen");
    source = ReadAnswer();
    PrintLine(std::cout, "Introduzca la localizacion del fichero xml de destino");
    destination = ReadAnswer();
  } else if (argc == 3) {
    source = argv[1];
    destination = argv[2];
  } else {
    PrintLine(std::cout, "ERROR: numero de argumentos incorrecto");
    PrintLine(std::cout, "Uso:");
    PrintLine(std::cout, "Trevanto <fichero_origen> <fichero_destino>");
    return kExitUsage;
  }
  CMapContext context;
  RunConversion(context, source, destination);
  PrintLine(std::cout, "OK");
  return kExitSuccess;
}

}  // namespace

int RunFrontEnd(int argc, char** argv) {
  quelta::platform::KeepFreedMemoryForReuse();
  if (!InitialiseConsole()) {
    PrintLine(std::cerr, "Fatal Error: MFC initialization failed");
    return kExitFailure;
  }
  for (std::string_view line : kBanner)
    PrintLine(std::cout, line);
  return RunReportingFailures([&] { return Convert(argc, argv); });
}

int RunReportingFailures(const std::function<int()>& run) {
  try {
    return run();
  } catch (const quelta::CQueltaException& error) {
    PrintLine(std::cerr, "Error: " + quelta::ToUtf8(error.GetMessage()));
    PrintLocation(error);
  } catch (const quelta::CPlatformError& error) {
    PrintLine(std::cerr, "COM-Error from " + quelta::ToUtf8(error.GetSource()) + ":");
    PrintLine(std::cerr, quelta::ToUtf8(error.GetDescription()));
  } catch (const std::exception& error) {
    PrintLine(std::cerr, std::string("Exception: ") + error.what());
    PrintLocation(error);
  } catch (...) {
    PrintLine(std::cerr, "Unknown error");
  }
  return kExitFailure;
}

}  // namespace trevanto
