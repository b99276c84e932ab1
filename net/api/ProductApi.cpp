#include "net/api/ProductApi.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(ProductApi::PurchaseResult)
VH_JSON_RECORD_INSTANTIATE(ProductApi::TournamentPurchaseResult)
VH_JSON_RECORD_INSTANTIATE(ProductApi::NewProductResult)
VH_JSON_RECORD_INSTANTIATE(ProductApi::PurchaseHistoryResult)
VH_JSON_RECORD_INSTANTIATE(ProductApi::PromotionResult)
VH_JSON_RECORD_INSTANTIATE(ProductApi::ProductAllResult)
