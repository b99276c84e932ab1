// Keeps the client library non-empty before any game folder has sources.
namespace vh_client_anchor
{
int anchor = 0;
}
