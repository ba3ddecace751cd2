/*
 * Looks for an error record in a finished request, first in the body and then in the transport's
 * error text.
 */
#include "server/server_error.h"

#include "platform/log.h"

namespace rebus {

std::optional<ErrorMessage> DetectServerError(const platform::HttpResponse& response) {
  ErrorMessage fromBody;
  RecordRead bodyRead = ReadReply(response.body, fromBody);
  // Unknown members are ignored, so an ordinary reply object also reads as a record; only a filled
  // message tells an error apart.
  if (bodyRead == RecordRead::Record && !fromBody.message.empty()) return fromBody;
  if (bodyRead == RecordRead::Failed)
    platform::Log("Can't parse as error request.downloadHandler.text " + response.body);

  ErrorMessage fromError;
  switch (ReadReply(response.error, fromError)) {
    case RecordRead::Record:
      return fromError;
    case RecordRead::Empty:
      return std::nullopt;
    case RecordRead::Failed:
      platform::Log("Can't parse as error request.error " + response.error);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace rebus
